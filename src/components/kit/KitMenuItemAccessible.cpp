/*
 * Describes one menu action by reading the live menu and action at each call, with no copy of
 * their state. Both are held by weak pointers, so once either is deleted isValid() turns false and
 * the name, rectangle and state queries answer accordingly. An action with a sub-menu shows it as
 * child 0 and offers "show menu" in place of "press".
 */
#include "components/kit/KitMenuItemAccessible.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>

namespace drevik::components {

KitMenuItemAccessible::KitMenuItemAccessible(QMenu* menu, QAction* action)
    : menu_(menu), action_(action) {}

bool KitMenuItemAccessible::isValid() const {
    return menu_ && action_;
}

// KitMenuAccessible depends on this being the action: it finds a registered item again by it and
// turns a child back into an index with it.
QObject* KitMenuItemAccessible::object() const {
    return action_;
}

QAccessibleInterface* KitMenuItemAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(menu_.data());
}

QAccessibleInterface* KitMenuItemAccessible::child(int index) const {
    // childCount() is 1 only while the action lives and has a menu, so the test must come before
    // action_ is used.
    return index == 0 && childCount() == 1 ? QAccessible::queryAccessibleInterface(action_->menu())
                                           : nullptr;
}

int KitMenuItemAccessible::childCount() const {
    return action_ && action_->menu() ? 1 : 0;
}

int KitMenuItemAccessible::indexOfChild(const QAccessibleInterface* child) const {
    return child && childCount() == 1 && child->object() == action_->menu() ? 0 : -1;
}

QAccessibleInterface* KitMenuItemAccessible::childAt(int x, int y) const {
    QAccessibleInterface* inside = child(0);
    return inside && inside->rect().contains(x, y) ? inside : nullptr;
}

QString KitMenuItemAccessible::text(QAccessible::Text t) const {
    if (!isValid() || t != QAccessible::Name) {
        return {};
    }
    // "&Open" is read "Open".
    QString name = action_->text();
    // Removes an ampersand unless another one follows it: in "Save && Quit" the first stays and
    // the second goes, which leaves "Save & Quit".
    name.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return name;
}

QRect KitMenuItemAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    // actionGeometry() is relative to the menu, while an interface answers in screen coordinates:
    // an entry at (4, 30) in a menu whose corner is at (100, 200) is reported at (104, 230).
    return menu_->actionGeometry(action_).translated(menu_->mapToGlobal(QPoint(0, 0)));
}

QAccessible::Role KitMenuItemAccessible::role() const {
    return action_ && action_->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
}

QAccessible::State KitMenuItemAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    state.invisible = !menu_->isVisible() || !action_->isVisible();
    state.focused = menu_->activeAction() == action_;
    // A separator counts as disabled even when its action is enabled, in step with actionNames(),
    // which offers nothing for it.
    state.disabled = action_->isSeparator() || !action_->isEnabled();
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    return state;
}

QStringList KitMenuItemAccessible::actionNames() const {
    if (!action_ || action_->isSeparator()) {
        return {};
    }
    return {action_->menu() ? showMenuAction() : pressAction()};
}

void KitMenuItemAccessible::doAction(const QString& actionName) {
    // The state is checked again here, since the action may have been disabled or deleted after
    // the reader asked for its names.
    if (!isValid() || !action_->isEnabled()) {
        return;
    }
    if (actionName == pressAction()) {
        action_->trigger();
    } else if (actionName == showMenuAction()) {
        menu_->setActiveAction(action_);
    }
}

}  // namespace drevik::components
