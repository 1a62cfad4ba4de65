#include "components/kit/DVDataTableDelegate.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>
#include <QtMath>

#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"

namespace drevik::components {

QFont DVDataTableDelegate::cellFont() {
    return KitFonts::text(12);
}

void DVDataTableDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF cell = option.rect;
    const int rows = index.model()->rowCount();
    const int columns = index.model()->columnCount();
    // The outer border is the table's; lines are drawn only between cells.
    if (index.row() < rows - 1) {
        paintCellLine(*painter, QLineF(cell.left(), cell.bottom() + 0.75, cell.right() + 1,
                                       cell.bottom() + 0.75));
    }
    if (index.column() < columns - 1) {
        // Stops short of the row line so the two do not darken where they cross.
        paintCellLine(*painter, QLineF(cell.right() + 0.75, cell.top(), cell.right() + 0.75,
                                       cell.bottom() + 0.5));
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        const QFont font = cellFont();
        const QRectF inner = cell.adjusted(kPadding, kPadding, -kPadding, -kPadding);
        painter->setFont(font);
        painter->setPen(colours::navy);
        painter->drawText(inner, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QFontMetricsF(font).elidedText(text, Qt::ElideRight, inner.width()));
    }
    // The keyboard's place, shown only when the keyboard moved it there.
    if ((option.state & QStyle::State_HasFocus) &&
        (option.state & QStyle::State_KeyboardFocusChange)) {
        paintKeyboardPlace(*painter, cell);
    }
    painter->restore();
}

bool DVDataTableDelegate::cutsText(const QString& text, const QRect& cell) {
    return QFontMetricsF(cellFont()).horizontalAdvance(text) > cell.width() - 2 * kPadding;
}

bool DVDataTableDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                    const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!text.isEmpty() && cutsText(text, option.rect)) {
        QToolTip::showText(event->globalPos(), text, view, option.rect);
    } else {
        QToolTip::hideText();
    }
    return true;
}

void DVDataTableDelegate::paintCellLine(QPainter& painter, const QLineF& line) {
    // Filled as the rectangle a stroke with square caps covers: the same pixels, but on the
    // rasteriser's quick way for rectangles rather than the stroker, which a half-pixel pen
    // takes and which cost most of a long table's first frame.
    constexpr qreal half = 0.25;
    const QRectF covered =
        QRectF(line.p1(), line.p2()).normalized().adjusted(-half, -half, half, half);
    painter.fillRect(covered, colours::tableLine);
}

void DVDataTableDelegate::paintKeyboardPlace(QPainter& painter, const QRectF& cell) {
    painter.setPen(QPen(colours::focusRing, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(cell.adjusted(1, 1, -1, -1));
}

QSize DVDataTableDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
    const QFontMetricsF metrics(cellFont());
    const QString text = index.data(Qt::DisplayRole).toString();
    return {qCeil(metrics.horizontalAdvance(text)) + 2 * kPadding,
            qCeil(metrics.height()) + 2 * kPadding};
}

}  // namespace drevik::components
