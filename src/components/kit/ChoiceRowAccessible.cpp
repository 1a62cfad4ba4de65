/*
 * Presents a ChoiceRow to assistive tools as a selectable list item. Name, state and press action
 * are read from the row on each call, so nothing here needs updating. The widget passed in must be
 * a ChoiceRow, since the casts are unchecked.
 */
#include "components/kit/ChoiceRowAccessible.h"

#include "components/kit/ChoiceRow.h"
#include "components/kit/KitAccessibleActions.h"
#include "components/kit/WidgetText.h"

namespace drevik::components {

ChoiceRowAccessible::ChoiceRowAccessible(QWidget* row)
    : QAccessibleWidget(row, QAccessible::ListItem) {}

QString ChoiceRowAccessible::text(QAccessible::Text t) const {
    if (t == QAccessible::Name) {
        // A name set on the widget wins over the text found in its content.
        const QString name = widget()->accessibleName();
        return name.isEmpty() ? widgetText(static_cast<ChoiceRow*>(widget())->content()) : name;
    }
    return QAccessibleWidget::text(t);
}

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
        // Takes the same path as a mouse click, so listeners cannot tell the two apart.
        static_cast<ChoiceRow*>(widget())->choose();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

}  // namespace drevik::components
