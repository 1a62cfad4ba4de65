/*
 * Presents the whole header row to screen readers as a single column header, whose name,
 * description and press action are looked up from the focused section each time they are asked
 * for.
 */
#include "components/kit/DVDataTableHeaderAccessible.h"

#include "components/kit/DVDataTableHeader.h"
#include "components/kit/KitAccessibleActions.h"

namespace drevik::components {

DVDataTableHeaderAccessible::DVDataTableHeaderAccessible(QWidget* header)
    : QAccessibleWidget(header, QAccessible::ColumnHeader) {}

QString DVDataTableHeaderAccessible::text(QAccessible::Text t) const {
    // The cast is unchecked, so this object may only be created for a DVDataTableHeader, although
    // the constructor accepts any QWidget.
    const auto* header = static_cast<DVDataTableHeader*>(widget());
    if (t == QAccessible::Name) {
        return header->sectionText(header->focusedSection());
    }
    if (t == QAccessible::Description) {
        return header->sortDescription(header->focusedSection());
    }
    return QAccessibleWidget::text(t);
}

QStringList DVDataTableHeaderAccessible::actionNames() const {
    return withAction(QAccessibleWidget::actionNames(), pressAction());
}

void DVDataTableHeaderAccessible::doAction(const QString& actionName) {
    if (actionName == pressAction()) {
        auto* header = static_cast<DVDataTableHeader*>(widget());
        // With no columns the focused section is still 0, which names nothing that could be
        // sorted.
        if (header->count() > 0) {
            emit header->sectionClicked(header->focusedSection());
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

}  // namespace drevik::components
