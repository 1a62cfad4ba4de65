/*
 * Answers assistive technology from the live button: name, value, busy, pressed and offered
 * actions are read afresh at each query. The role alone is settled once, in the constructor, from
 * the type the button has then. Offering a press and carrying one out both depend on
 * isInteractive().
 */
#include "components/kit/DVButtonAccessible.h"

#include "components/kit/DVButton.h"
#include "components/kit/KitAccessibleActions.h"

namespace drevik::components {

DVButtonAccessible::DVButtonAccessible(DVButton* button)
    : QAccessibleWidget(
          button, button->type() == DVButtonType::link ? QAccessible::Link : QAccessible::Button) {}

DVButton* DVButtonAccessible::button() const {
    return static_cast<DVButton*>(widget());
}

QString DVButtonAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        // An explicit accessible name wins; an empty one falls back to the label.
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? button()->label() : name;
    }
    if (t == QAccessible::Value && button()->type() == DVButtonType::select) {
        // A selector shows its current choice as its label.
        return button()->label();
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State DVButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (button()->isLoading()) {
        // Loading also reports disabled, whatever the base state says, because a loading button
        // ignores presses.
        state.busy = true;
        state.disabled = true;
    }
    state.pressed = button()->isDown();
    return state;
}

QStringList DVButtonAccessible::actionNames() const {
    const QStringList base = QAccessibleWidget::actionNames();
    return button()->isInteractive() ? withAction(base, pressAction()) : base;
}

void DVButtonAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        // Checked again because the button may have become inert since the names were read. A
        // refused press still stops here and never reaches the base class.
        if (button()->isInteractive()) {
            button()->click();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

}  // namespace drevik::components
