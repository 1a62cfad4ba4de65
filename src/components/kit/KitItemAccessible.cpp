/*
 * Gives the default answers for an item without a widget, so that a subclass overrides just what
 * differs, as a menu item with a sub-menu does for its children.
 */
#include "components/kit/KitItemAccessible.h"

namespace drevik::components {

QObject* KitItemAccessible::object() const {
    return nullptr;
}

QAccessibleInterface* KitItemAccessible::child(int) const {
    return nullptr;
}

int KitItemAccessible::childCount() const {
    return 0;
}

int KitItemAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QAccessibleInterface* KitItemAccessible::childAt(int, int) const {
    return nullptr;
}

void KitItemAccessible::setText(QAccessible::Text, const QString&) {}

// The cast must stay: the action interface is a second base at its own address inside the object,
// so a plain `this` returned as void* would be misread.
void* KitItemAccessible::interface_cast(QAccessible::InterfaceType type) {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
}

QStringList KitItemAccessible::keyBindingsForAction(const QString&) const {
    return {};
}

}  // namespace drevik::components
