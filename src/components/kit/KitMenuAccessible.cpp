/*
 * Presents a menu's actions as children numbered by their place in the action list, separators
 * included. An action's interface is made when first asked for and then kept by Qt, so later
 * queries get the same object.
 */
#include "components/kit/KitMenuAccessible.h"

#include <QMenu>

#include "components/kit/KitMenuItemAccessible.h"

namespace drevik::components {

KitMenuAccessible::KitMenuAccessible(QMenu* menu)
    : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

QMenu* KitMenuAccessible::menu() const {
    return static_cast<QMenu*>(widget());
}

// The lookup finds an earlier item because KitMenuItemAccessible::object() returns the action,
// under which Qt files it. Registering also hands ownership to Qt, so callers must not delete the
// result.
QAccessibleInterface* KitMenuAccessible::item(QAction* action) const {
    if (QAccessibleInterface* known = QAccessible::queryAccessibleInterface(action)) {
        return known;
    }
    auto* made = new KitMenuItemAccessible(menu(), action);
    QAccessible::registerAccessibleInterface(made);
    return made;
}

int KitMenuAccessible::childCount() const {
    return int(menu()->actions().size());
}

QAccessibleInterface* KitMenuAccessible::child(int index) const {
    const QList<QAction*> actions = menu()->actions();
    // at() needs a valid index, so both ends are checked: with three actions, 2 gives the last
    // one, while -1 and 3 give null.
    return index >= 0 && index < actions.size() ? item(actions.at(index)) : nullptr;
}

int KitMenuAccessible::indexOfChild(const QAccessibleInterface* child) const {
    auto* action = child ? qobject_cast<QAction*>(child->object()) : nullptr;
    return action ? int(menu()->actions().indexOf(action)) : -1;
}

QAccessibleInterface* KitMenuAccessible::childAt(int x, int y) const {
    // The point arrives in screen coordinates, but actionAt() expects the menu's own.
    QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    return action && !action->isSeparator() ? item(action) : nullptr;
}

QString KitMenuAccessible::text(QAccessible::Text t) const {
    const QString text = QAccessibleWidget::text(t);
    return text.isEmpty() && t == QAccessible::Name ? menu()->windowTitle() : text;
}

}  // namespace drevik::components
