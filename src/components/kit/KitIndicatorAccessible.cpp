/*
 * Refines the state Qt reports for a widget with flags read from the control itself. The control's
 * type is found by a cast at each query, so one class serves both kinds and no state is cached.
 */
#include "components/kit/KitIndicatorAccessible.h"

#include "components/kit/DVLoadingIcon.h"
#include "components/kit/DVStatusIndicator.h"

namespace drevik::components {

KitIndicatorAccessible::KitIndicatorAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

QAccessible::State KitIndicatorAccessible::state() const {
    // Starting from Qt's own flags keeps focus, visibility and the like; a widget of neither type
    // gets them back unchanged.
    QAccessible::State state = QAccessibleWidget::state();
    if (const auto* indicator = qobject_cast<DVStatusIndicator*>(widget())) {
        state.busy = indicator->state() == DVStatusIndicatorState::loading;
        state.checked = indicator->state() == DVStatusIndicatorState::active;
    } else if (const auto* spinner = qobject_cast<DVLoadingIcon*>(widget())) {
        state.busy = spinner->isTurning();
    }
    return state;
}

}  // namespace drevik::components
