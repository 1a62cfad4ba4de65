#pragma once

#include <QList>
#include <QMap>
#include <QWidget>

#include <optional>

#include "components/kit/DVTableCell.h"

class QTableView;

namespace drevik::components {

class DVDataTableDelegate;
class DVDataTableHeader;
class DVDataTableModel;
class DVDataTableSortProxy;

// A table of rows under column headers, sorted by a click on a header (again to reverse). Values
// are drawn by a delegate, so thousands of rows scroll smoothly; cells that hold controls get a
// widget of their own, which suits the few-row tables that have them. The table is as wide as its
// owner makes it and scrolls vertically. With no headers or no rows it shows nothing.
class DVDataTable : public QWidget {
    Q_OBJECT

public:
    explicit DVDataTable(QWidget* parent = nullptr);

    // Refills the table. With the same number of rows as before, the rows keep the display order
    // they had; otherwise the order is reset to the natural one and sorted again if a column is
    // sorted.
    void setContents(const QList<DVTableCell>& headers, const QList<QList<DVTableCell>>& rows);
    void setColumnWidths(const QMap<int, DVColumnWidth>& widths);

    // The display order: the index of the row shown at each position.
    QList<int> sortedRowIndexes() const;
    std::optional<int> sortColumn() const { return sortColumn_; }
    bool isAscending() const { return ascending_; }
    // What a click on a header does.
    void clickHeader(int column);

    bool isShowingRows() const;
    int rowHeight() const { return rowHeight_; }
    QTableView* view() const { return view_; }
    DVDataTableHeader* header() const { return header_; }
    // The control shown in a cell, by its row in the data (not its position on screen).
    QWidget* cellWidget(int row, int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr qreal kRadius = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applySort();
    void installCellWidgets(bool clearOldWidgets);
    void layoutColumns();
    int intrinsicWidth(int column) const;
    void updateEmptyState();

    DVDataTableModel* model_;
    DVDataTableSortProxy* proxy_;
    DVDataTableDelegate* delegate_;
    QTableView* view_;
    DVDataTableHeader* header_;
    QWidget* border_;
    QList<DVTableCell> headers_;
    QList<QList<DVTableCell>> rows_;
    QMap<int, DVColumnWidth> widths_;
    std::optional<int> sortColumn_;
    bool ascending_ = true;
    int rowHeight_ = 0;
    bool showsWidgets_ = false;
    // Controls made for the current contents, placed into the view after each fill.
    QList<QList<QWidget*>> pendingWidgets_;
};

}  // namespace drevik::components
