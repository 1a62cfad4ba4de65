/*
 * Exposes the checked state and offers toggle and press as two names for one click, so both take
 * the same path as the user's own.
 */
#include "components/kit/DVCheckboxAccessible.h"

#include "components/kit/DVCheckbox.h"
#include "components/kit/KitAccessibleActions.h"

namespace drevik::components {

DVCheckboxAccessible::DVCheckboxAccessible(DVCheckbox* box)
    : QAccessibleWidget(box, QAccessible::CheckBox) {}

QAccessible::State DVCheckboxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const auto* box = static_cast<DVCheckbox*>(widget());
    state.checkable = true;
    state.checked = box->isChecked();
    return state;
}

QStringList DVCheckboxAccessible::actionNames() const {
    const QStringList base = QAccessibleWidget::actionNames();
    // A disabled box keeps just the base actions.
    return widget()->isEnabled() ? withAction(withAction(base, toggleAction()), pressAction())
                                 : base;
}

void DVCheckboxAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction() || actionName == toggleAction()) {
        if (widget()->isEnabled()) {
            // click() flips the box and reports through on-changed; setChecked() would leave the
            // owner unaware.
            static_cast<DVCheckbox*>(widget())->click();
        }
        // Returns even when disabled, so the base class never handles these two names.
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

}  // namespace drevik::components
