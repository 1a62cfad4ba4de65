/*
 * Lays the two widgets in a marginless row and paints the border between them, in the gap the
 * layout leaves free.
 */
#include "screens/frame/Layout2Columns.h"

#include <QHBoxLayout>
#include <QPainter>

#include "components/kit/KitColours.h"

namespace drevik::screens {

Layout2Columns::Layout2Columns(QWidget* left, QWidget* right, QWidget* parent)
    : QWidget(parent), left_(left), right_(right) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // The spacing is the border's place: pixels 380 and 381 stay uncovered for paintEvent.
    row->setSpacing(kBorderWidth);
    left->setFixedWidth(kLeftWidth);
    row->addWidget(left);
    row->addWidget(right, 1);
}

void Layout2Columns::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(QRect(kLeftWidth, 0, kBorderWidth, height()),
                     components::colours::columnBorder);
}

}  // namespace drevik::screens
