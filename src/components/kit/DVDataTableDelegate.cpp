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
    const QPen line(colours::tableLine, 0.5);
    painter->setPen(line);
    const int rows = index.model()->rowCount();
    const int columns = index.model()->columnCount();
    // The outer border is the table's; lines are drawn only between cells.
    if (index.row() < rows - 1) {
        painter->drawLine(QPointF(cell.left(), cell.bottom() + 0.75),
                          QPointF(cell.right() + 1, cell.bottom() + 0.75));
    }
    if (index.column() < columns - 1) {
        // Stops short of the row line so the two do not darken where they cross.
        painter->drawLine(QPointF(cell.right() + 0.75, cell.top()),
                          QPointF(cell.right() + 0.75, cell.bottom() + 0.5));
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
