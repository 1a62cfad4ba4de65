/*
 * Presents a menu entry to screen readers through Qt's accessibility interface: the role is fixed
 * at construction, the name falls back to the entry's own text, and a press is passed on as a
 * click on the button.
 */
#include "screens/frame/TopbarMenuEntryAccessible.h"

#include "screens/frame/TopbarMenuEntry.h"

namespace drevik::screens {

TopbarMenuEntryAccessible::TopbarMenuEntryAccessible(TopbarMenuEntry* entry)
    : QAccessibleWidget(entry, QAccessible::MenuItem) {}

TopbarMenuEntry* TopbarMenuEntryAccessible::entry() const {
    return static_cast<TopbarMenuEntry*>(widget());
}

QString TopbarMenuEntryAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? entry()->text() : name;
    }
    return QAccessibleWidget::text(t);
}

QStringList TopbarMenuEntryAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    // Added here while the entry is enabled, and once; doAction checks the state again because a
    // reader may act on a list it fetched earlier.
    if (widget()->isEnabled() && !names.contains(pressAction())) {
        names.prepend(pressAction());
    }
    return names;
}

void TopbarMenuEntryAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        if (widget()->isEnabled()) {
            entry()->click();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

}  // namespace drevik::screens
