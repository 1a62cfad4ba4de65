#pragma once

#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QWidget>

#include <optional>

#include "components/kit/DVTableCell.h"

class QTableView;

namespace drevik::components {

class DVDataTableCellBox;
class DVDataTableDelegate;
class DVDataTableHeader;
class DVDataTableKeyboard;
class DVDataTableModel;
class DVDataTableSortProxy;

// A table of rows under column headers, sorted by a click on a header (again to reverse). Values
// are drawn by a delegate, so thousands of rows scroll smoothly; cells that hold controls get a
// widget of their own, which suits the few-row tables that have them. The table is as wide as its
// owner makes it and scrolls vertically. With no headers or no rows it shows nothing.
//
// The table is a single Tab stop; the arrows move between its cells (and the controls inside
// them, which Space and Enter work), Up from the first row reaching the column names. Screen
// readers see a table whose cells hold the controls, each named after the row it acts on when the
// owner says which column names the rows.
class DVDataTable : public QWidget {
    Q_OBJECT

public:
    explicit DVDataTable(QWidget* parent = nullptr);

    // Refills the table. With the same number of rows as before, the rows keep the display order
    // they had; otherwise the order is reset to the natural one and sorted again if a column is
    // sorted.
    void setContents(const QList<DVTableCell>& headers, const QList<QList<DVTableCell>>& rows);
    // Makes one row (by its row in the data) again from `cells`, leaving the other rows and
    // their controls as they are: a change to one row costs that row. The row keeps its place
    // in a sorted table until the next sort.
    void replaceRow(int row, const QList<DVTableCell>& cells);
    void setColumnWidths(const QMap<int, DVColumnWidth>& widths);
    // Measures the intrinsic columns again, after the controls in their cells changed.
    void refreshColumnWidths() { layoutColumns(); }
    // The same after the controls of one row (by its row in the data) changed, measuring the
    // other rows only when that row wants more room than its columns have.
    void fitColumnsToRow(int row);

    // Says which column names the rows, so that a control can be told from the same control in
    // other rows: each control in a row is called by its own name followed by the row's name,
    // such as "Connect, rule Office VPN". The row's name is the text of `column` in that row put
    // into `pattern` at %1 ("rule %1"); a control with no name of its own is called by the row's
    // name alone. Names are given at each fill, so a control renamed later keeps its first name.
    void setRowNameColumn(int column, const QString& pattern = QStringLiteral("%1"));
    std::optional<int> rowNameColumn() const { return rowNameColumn_; }
    // The name of a row of the data; empty without a naming column.
    QString rowName(int row) const;
    // What screen readers say of the sorted column's name, in the language of the interface.
    void setSortDescriptions(const QString& ascending, const QString& descending);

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

    // The cells as shown, by position on screen (-1 for the header row), for the keyboard and
    // for screen readers.
    int rowCount() const;
    int columnCount() const;
    int positionOfRow(int row) const;
    // The holder of the control a cell shows, if it shows one.
    DVDataTableCellBox* cellBox(int position, int column) const;
    // What a cell reads as: its text, or the text its control shows.
    QString cellText(int position, int column) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    static constexpr qreal kRadius = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applySort();
    // Returns the controls replaced in place, still shown, for removal once the keyboard has
    // left them; cells that lose their control are retired until then.
    QList<QWidget*> installCellWidgets(bool inPlace, QList<QModelIndex>& emptied);
    // Puts a control made for a cell into it: into the cell's holder when it has one (the old
    // control is returned, still shown), else into a new holder.
    QWidget* installCellWidget(int row, int column, QWidget* widget, bool inPlace);
    void nameRowControls(DVDataTableCellBox* box) const;
    void layoutColumns();
    int intrinsicWidth(int column) const;
    void updateEmptyState();

    DVDataTableModel* model_;
    DVDataTableSortProxy* proxy_;
    DVDataTableDelegate* delegate_;
    QTableView* view_;
    DVDataTableHeader* header_;
    DVDataTableKeyboard* keyboard_;
    QWidget* border_;
    QList<DVTableCell> headers_;
    QList<QList<DVTableCell>> rows_;
    QMap<int, DVColumnWidth> widths_;
    // The width the fixed and measured columns and the flexible columns' minimums need.
    int requiredWidth_ = 0;
    std::optional<int> sortColumn_;
    bool ascending_ = true;
    int rowHeight_ = 0;
    bool showsWidgets_ = false;
    std::optional<int> rowNameColumn_;
    QString rowNamePattern_;
    // Controls made for the current contents, placed into the view after each fill.
    QList<QList<QWidget*>> pendingWidgets_;
};

}  // namespace drevik::components
