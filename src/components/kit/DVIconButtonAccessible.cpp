/*
 * Describes an icon button to screen readers and lets them press it. The state is read from the
 * button at each request, and actions end in click(), so they emit the same signals as a mouse
 * click.
 */
#include "components/kit/DVIconButtonAccessible.h"

#include "components/kit/DVIconButton.h"
#include "components/kit/KitAccessibleActions.h"

namespace drevik::components {

DVIconButtonAccessible::DVIconButtonAccessible(DVIconButton* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

QAccessible::State DVIconButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const auto* button = static_cast<DVIconButton*>(widget());
    if (button->isCheckable()) {
        state.checkable = true;
        state.checked = button->isChecked();
    }
    state.pressed = button->isDown();
    return state;
}

QStringList DVIconButtonAccessible::actionNames() const {
    const QStringList base = QAccessibleWidget::actionNames();
    return widget()->isEnabled() ? withAction(base, pressAction()) : base;
}

void DVIconButtonAccessible::doAction(const QString& actionName) {
    // Press and toggle both end in one click(), which also flips a checkable button. On a disabled
    // button either one does nothing.
    if (actionName == pressAction() || actionName == toggleAction()) {
        if (widget()->isEnabled()) {
            static_cast<DVIconButton*>(widget())->click();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

}  // namespace drevik::components
