#pragma once

#include <QStyledItemDelegate>

namespace drevik::components {

// Draws a value cell of a DVDataTable: its text with 8 pixels of padding, and the thin lines to
// the next row and column.
class DVDataTableDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kPadding = 8;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell whose text ends in an ellipsis shows all of it as its tool tip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    // Whether a cell of this size cuts the text.
    static bool cutsText(const QString& text, const QRect& cell);

    static QFont cellFont();
    // The ring around the cell the keyboard is on, whether it shows a value or a control.
    static void paintKeyboardPlace(QPainter& painter, const QRectF& cell);
    // A half-pixel line between cells, level or upright, in the table's line colour.
    static void paintCellLine(QPainter& painter, const QLineF& line);
};

}  // namespace drevik::components
