#include "components/kit/KitScrollBars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace drevik::components {

void KitScrollBars::apply(QAbstractScrollArea* area, int topMargin) {
    // Only the scroll bar is styled; a style sheet set on it does not reach anything else.
    area->verticalScrollBar()->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { background: transparent; width: 10px;"
                       " margin: %1px 2px 6px 0; }"
                       "QScrollBar::handle:vertical { background: rgba(20, 34, 85, 70);"
                       " border-radius: 4px; min-height: 32px; }"
                       "QScrollBar::handle:vertical:hover { background: rgba(20, 34, 85, 120); }"
                       "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                       "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {"
                       " background: transparent; }")
            .arg(topMargin));
}

}  // namespace drevik::components
