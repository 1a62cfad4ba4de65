#pragma once

#include <QStyledItemDelegate>

namespace drevik::screens::logs {

// Draws the cells of the log tables: lines of text in their own fonts and colours, tags and the
// information button. Drawn, not made of widgets, so ten thousand rows cost nothing until they
// scroll into view.
class LogCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

}  // namespace drevik::screens::logs
