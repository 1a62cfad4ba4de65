#pragma once

#include <QAbstractScrollArea>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "components/kit/DVDataTableModel.h"
#include "components/kit/DVTableCell.h"

class QTableView;

namespace drevik::components {

class DVDataTableCellBox;
class DVDataTableDelegate;
class DVDataTableHeader;
class DVDataTableKeyboard;
class DVDataTableSortProxy;

// A table of rows under column headers, sorted by a click on a header (again to reverse). Values
// are drawn by a delegate, so thousands of rows scroll smoothly; cells that hold controls get a
// widget of their own, made when the row first comes into view (see DVTableCell), so a long
// table costs the rows on screen. The table is as wide as its owner makes it and scrolls
// vertically, by itself or inside a scrolling page. With no headers or no rows it shows nothing.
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
    // their controls as they are: a change to one row costs that row (a row not yet in view,
    // only its texts). The row keeps its place in a sorted table until the next sort.
    void replaceRow(int row, const QList<DVTableCell>& cells);
    // Makes the controls of the row at a position on screen now, if they are not yet: for the
    // keyboard arriving at a row scrolled out of view.
    void makeRowAt(int position);
    void setColumnWidths(const QMap<int, DVColumnWidth>& widths);
    // Measures the intrinsic columns again, after the controls in their cells changed.
    void refreshColumnWidths() {
        widened_.clear();
        layoutColumns();
    }
    // After the controls of one row (by its row in the data) changed: the columns it needs more
    // room in grow, and stay so until the next fill.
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

signals:
    // The controls of a row (by its row in the data) were made, on a fill or as the row came into
    // view: an owner that keeps its controls' state itself brings them up to date here.
    void controlsMade(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applySort();
    static int textRowHeight();
    static int tallestOf(const QList<QWidget*>& widgets);
    // A row with a control given no text is made with the table, to read the control's text.
    static bool readsItsControls(const QList<DVTableCell>& cells);
    QList<DVDataTableModel::Cell> cellTexts(const QList<DVTableCell>& cells) const;
    // Makes a row's controls (unplaced), taking the text of those given none into `texts`.
    QList<QWidget*> makeWidgets(int row, QList<DVDataTableModel::Cell>& texts) const;
    // Puts a row's controls into its cells. Returns the controls replaced in place, still shown,
    // for removal once the keyboard has left them; cells that lose their control are retired
    // until then.
    QList<QWidget*> installRow(int row, const QList<QWidget*>& widgets, bool inPlace,
                               QList<QModelIndex>& emptied);
    // Puts a control made for a cell into it: into the cell's holder when it has one (the old
    // control is returned, still shown), else into a new holder.
    QWidget* installCellWidget(int row, int column, QWidget* widget, bool inPlace);
    void growRowHeight(int tallest);
    // Widens the intrinsic columns a row needs more room in; whether any did.
    bool widenColumnsFor(int row);
    // Makes the controls of those rows (in the data) not yet made.
    void makeRows(const QList<int>& rows);
    void makeRowsInView();
    // The part of the rows' viewport the window shows, in the viewport's coordinates.
    QRect rowsInView() const;
    // The rows (in the data) the window shows.
    QList<int> dataRowsInView() const;
    // Scrolling pages around the table bring rows into view without the table hearing of it.
    void followScrollingAncestors();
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
    // Intrinsic columns grown for a row since the last fill.
    QMap<int, int> widened_;
    // The width the fixed and measured columns and the flexible columns' minimums need.
    int requiredWidth_ = 0;
    std::optional<int> sortColumn_;
    bool ascending_ = true;
    int rowHeight_ = 0;
    bool showsWidgets_ = false;
    std::optional<int> rowNameColumn_;
    QString rowNamePattern_;
    // Whether each row's controls (by its row in the data) are made.
    QList<bool> made_;
    bool makingRows_ = false;
    QList<QPointer<QAbstractScrollArea>> scrollingAncestors_;
};

}  // namespace drevik::components
