/*
 * Translates the kit's custom-painted controls into the roles, names, states and actions that
 * assistive technology reads. Each adapter starts from what QAccessibleWidget reports and adds
 * what only the control knows, asking the live widget on every call and keeping no copy of its
 * state. Actions run the other way: doAction() turns a press or toggle into the control's own
 * click, choice or signal, and passes other action names to the base class. The static casts rely
 * on each adapter being created for a widget of the matching class.
 */
#include "components/kit/KitAccessible.h"

#include "components/kit/ChoiceRow.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVDataTableHeader.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVLoadingIcon.h"
#include "components/kit/DVStatusIndicator.h"
#include "components/kit/WidgetText.h"

namespace drevik::components {
namespace {

// Puts the action first in the list and leaves the list alone if the name is already there, so an
// action the toolkit offers itself is not listed twice.
QStringList withAction(QStringList names, const QString& action) {
    if (!names.contains(action)) {
        names.prepend(action);
    }
    return names;
}

}  // namespace

// The role is fixed here from the button's type at construction; a later change of type would not
// alter it.
DVButtonAccessible::DVButtonAccessible(DVButton* button)
    : QAccessibleWidget(
          button, button->type() == DVButtonType::link ? QAccessible::Link : QAccessible::Button) {}

DVButton* DVButtonAccessible::button() const {
    return static_cast<DVButton*>(widget());
}

// An accessible name set on the widget wins over the visible label, so a screen can give a fuller
// description than the label. Other kinds of text come from the base class.
QString DVButtonAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? button()->label() : name;
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State DVButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // Loading is reported as disabled as well as busy, whatever the widget's own enabled flag
    // says, so that a reader does not present the button as ready to press.
    if (button()->isLoading()) {
        state.busy = true;
        state.disabled = true;
    }
    state.pressed = button()->isDown();
    return state;
}

// Press is offered only while the button is interactive; otherwise just the toolkit's own actions
// remain, such as setting the focus.
QStringList DVButtonAccessible::actionNames() const {
    const QStringList base = QAccessibleWidget::actionNames();
    return button()->isInteractive() ? withAction(base, pressAction()) : base;
}

void DVButtonAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        // Checked again here because the button may have stopped being interactive since the
        // reader fetched the action names. The press is then dropped and not handed to the base
        // class.
        if (button()->isInteractive()) {
            button()->click();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

DVCheckboxAccessible::DVCheckboxAccessible(DVCheckbox* box)
    : QAccessibleWidget(box, QAccessible::CheckBox) {}

// The base state knows nothing of check marks, so both flags are set here: checkable tells a
// reader that the box can change, checked tells how it stands now.
QAccessible::State DVCheckboxAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const auto* box = static_cast<DVCheckbox*>(widget());
    state.checkable = true;
    state.checked = box->isChecked();
    return state;
}

QStringList DVCheckboxAccessible::actionNames() const {
    const QStringList base = QAccessibleWidget::actionNames();
    // The inner call adds toggle and the outer one adds press before it: a base list holding only
    // set-focus becomes press, toggle, set-focus.
    return widget()->isEnabled() ? withAction(withAction(base, toggleAction()), pressAction())
                                 : base;
}

void DVCheckboxAccessible::doAction(const QString& actionName) {
    // Both names lead to the same click(), so the box changes through its ordinary click handling
    // whichever one the client sends. A disabled box ignores them.
    if (actionName == pressAction() || actionName == toggleAction()) {
        if (widget()->isEnabled()) {
            static_cast<DVCheckbox*>(widget())->click();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

DVIconButtonAccessible::DVIconButtonAccessible(DVIconButton* button)
    : QAccessibleWidget(button, QAccessible::Button) {}

QAccessible::State DVIconButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const auto* button = static_cast<DVIconButton*>(widget());
    // The check flags are set only for a checkable button; a plain one would otherwise be
    // announced as an unchecked toggle.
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
    // Toggle is handled exactly like press: both go through click(), and neither does anything
    // while the button is disabled.
    if (actionName == pressAction() || actionName == toggleAction()) {
        if (widget()->isEnabled()) {
            static_cast<DVIconButton*>(widget())->click();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

KitIndicatorAccessible::KitIndicatorAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

// One adapter serves two unrelated widget classes, so the casts find out which one it wraps. A
// status dot is busy while loading and checked while active; a spinner is busy while turning. Any
// other widget keeps the base state.
QAccessible::State KitIndicatorAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (const auto* indicator = qobject_cast<DVStatusIndicator*>(widget())) {
        state.busy = indicator->state() == DVStatusIndicatorState::loading;
        state.checked = indicator->state() == DVStatusIndicatorState::active;
    } else if (const auto* spinner = qobject_cast<DVLoadingIcon*>(widget())) {
        state.busy = spinner->isTurning();
    }
    return state;
}

DVDataTableHeaderAccessible::DVDataTableHeaderAccessible(QWidget* header)
    : QAccessibleWidget(header, QAccessible::ColumnHeader) {}

// The name follows the focused section, so it changes as the keyboard moves along the columns
// although the accessible object stays the same.
QString DVDataTableHeaderAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const auto* header = static_cast<DVDataTableHeader*>(widget());
        return header->sectionText(header->focusedSection());
    }
    return QAccessibleWidget::text(t);
}

QStringList DVDataTableHeaderAccessible::actionNames() const {
    return withAction(QAccessibleWidget::actionNames(), pressAction());
}

void DVDataTableHeaderAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        auto* header = static_cast<DVDataTableHeader*>(widget());
        // With no columns there is no section to report, so the press is swallowed. Otherwise the
        // header's own signal is emitted, and its listeners receive the focused column's index.
        if (header->count() > 0) {
            emit header->sectionClicked(header->focusedSection());
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

ChoiceRowAccessible::ChoiceRowAccessible(QWidget* row)
    : QAccessibleWidget(row, QAccessible::ListItem) {}

// Without an explicit accessible name, the row is named by the text gathered from its content
// widget.
QString ChoiceRowAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? widgetText(static_cast<ChoiceRow*>(widget())->content()) : name;
    }
    return QAccessibleWidget::text(t);
}

// Every row is reported as selectable, and selected is set from the row itself, so a reader can
// tell the current choice from the other entries.
QAccessible::State ChoiceRowAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = static_cast<ChoiceRow*>(widget())->isSelectedEntry();
    return state;
}

QStringList ChoiceRowAccessible::actionNames() const {
    return withAction(QAccessibleWidget::actionNames(), pressAction());
}

void ChoiceRowAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        static_cast<ChoiceRow*>(widget())->choose();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

}  // namespace drevik::components
