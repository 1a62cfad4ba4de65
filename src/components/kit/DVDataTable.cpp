/*
 * Shows rows whose texts live in a model, read through a sorting proxy, and whose controls are
 * widgets placed in the cells of the view. A fill makes the controls of the few rows that cannot
 * wait and leaves the others marked unmade in made_; scrolling, resizing, showing and painting
 * lead to makeRowsInView, which makes them as the window reaches them. Rows are counted in two
 * ways that must not be mixed: by row in the data for rows_, made_ and the model, and by position
 * on screen for the proxy and the view.
 */
#include "components/kit/DVDataTable.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QtMath>

#include <algorithm>

#include "components/kit/DVDataTableCellBox.h"
#include "components/kit/DVDataTableDelegate.h"
#include "components/kit/DVDataTableHeader.h"
#include "components/kit/DVDataTableKeyboard.h"
#include "components/kit/DVDataTableModel.h"
#include "components/kit/DVDataTableSortProxy.h"
#include "components/kit/DVDataTableView.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitScrollBars.h"
#include "components/kit/KitSetup.h"
#include "components/kit/RoundedBorderOverlay.h"
#include "components/kit/WidgetText.h"

namespace drevik::components {
namespace {

constexpr int kPadding = DVDataTableDelegate::kPadding;
// Measuring every row of a long table for an intrinsic column would cost more than it tells.
constexpr int kIntrinsicSampleRows = 1000;

// Removes the controls a refill replaced, once the keyboard has moved to their successors.
void retireReplacedControls(QTableView* view, const QList<QWidget*>& leaving,
                            const QList<QModelIndex>& emptied) {
    // The list may hold nulls, from cells that got a new holder. Deletion waits for the event
    // loop, so a control whose own signal led to the refill still exists when its handler returns.
    for (QWidget* old : leaving) {
        if (old) {
            old->hide();
            old->deleteLater();
        }
    }
    // Setting null makes the view let go of the holder that installRow retired.
    for (const QModelIndex& at : emptied) {
        view->setIndexWidget(at, nullptr);
    }
}

}  // namespace

DVDataTable::DVDataTable(QWidget* parent) : QWidget(parent) {
    ensureKitReady();
    model_ = new DVDataTableModel(this);
    proxy_ = new DVDataTableSortProxy(this);
    proxy_->setSourceModel(model_);
    delegate_ = new DVDataTableDelegate(this);

    view_ = new DVDataTableView(this);
    header_ = new DVDataTableHeader(view_);
    view_->setHorizontalHeader(header_);
    view_->setModel(proxy_);
    view_->setItemDelegate(delegate_);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->setShowGrid(false);
    view_->setWordWrap(false);
    view_->setSelectionMode(QAbstractItemView::NoSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The columns are fitted to the width by layoutColumns, so there is normally nothing to scroll
    // sideways.
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setAutoFillBackground(false);
    view_->viewport()->setAutoFillBackground(false);
    view_->viewport()->installEventFilter(this);
    header_->setSectionResizeMode(QHeaderView::Fixed);
    // The bar runs beside the rows only, not beside the header.
    KitScrollBars::apply(view_, header_->sizeHint().height() + 4);
    header_->setMinimumSectionSize(2 * kPadding);
    keyboard_ = new DVDataTableKeyboard(this);

    auto* layout = new QHBoxLayout(this);
    // This pixel on each side is the 2 that layoutColumns and both size hints count in.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(view_);
    border_ = new RoundedBorderOverlay(colours::tableLine, 0.5, kRadius, this);

    connect(header_, &QHeaderView::sectionClicked, this, &DVDataTable::clickHeader);
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &DVDataTable::makeRowsInView);

    // Maximum makes the height in sizeHint an upper limit: a short table ends below its last row,
    // while a long one can be squeezed and then scrolls.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    const QFontMetricsF metrics(DVDataTableDelegate::cellFont());
    rowHeight_ = qCeil(metrics.height()) + 2 * kPadding + 1;
    view_->verticalHeader()->setMinimumSectionSize(rowHeight_);
    view_->verticalHeader()->setDefaultSectionSize(rowHeight_);
    updateEmptyState();
}

// The order of steps matters: the keyboard's place is noted first, the controls are made while
// their texts can still enter the model, the model is filled before the controls are placed, and
// the replaced controls go last, after the keyboard has moved on.
void DVDataTable::setContents(const QList<DVTableCell>& headers,
                              const QList<QList<DVTableCell>>& rows) {
    const auto focused = keyboard_->focusedPlace();
    QList<DVDataTableModel::Cell> headerCells;
    QList<QWidget*> headerWidgets;
    for (const DVTableCell& header : headers) {
        QWidget* widget = header.makeWidget();
        // Row -1 marks a holder that sits in the header, the same number cellBox takes for it.
        headerWidgets.append(widget ? new DVDataTableCellBox(widget, -1, int(headerWidgets.size()))
                                    : nullptr);
        headerCells.append(widget ? DVDataTableModel::Cell{widgetText(widget), true}
                                  : DVDataTableModel::Cell{header.valueText(), false});
    }

    // Compared here because the model still holds the previous fill; after model_->setContents the
    // old count is gone.
    const bool sameRowCount = rows.size() == model_->rowCount();
    // Controls of the previous fill stay in their cells only when the cells change in place.
    const bool oldWidgetsRemain =
        showsWidgets_ && sameRowCount && headers.size() == model_->columnCount();
    // When nothing remains the list is empty, and value(row) then reads false for each row.
    const QList<bool> wasMade = oldWidgetsRemain ? made_ : QList<bool>();
    // Of the rows made before, those in view and the one the keyboard is on change in place; the
    // others, made once and scrolled away, are dropped and made again when they come back.
    QList<int> keep;
    if (oldWidgetsRemain) {
        keep = dataRowsInView();
        if (focused && focused->position >= 0) {
            // The keyboard's place is a position on screen, while keep lists rows in the data.
            keep.append(proxy_->mapToSource(proxy_->index(focused->position, 0)).row());
        }
    }
    // Stored before the texts and controls are made, since cellTexts and makeWidgets take the
    // number of columns from headers_ and makeWidgets reads rows_.
    headers_ = headers;
    rows_ = rows;
    made_ = QList<bool>(rows.size(), false);

    QList<QList<DVDataTableModel::Cell>> rowCells;
    rowCells.reserve(rows.size());
    bool anyWidget = false;
    for (const auto& row : rows) {
        rowCells.append(cellTexts(row));
        anyWidget = anyWidget || std::any_of(row.cbegin(), row.cend(),
                                             [](const DVTableCell& c) { return c.isWidget(); });
    }
    // Made now: rows whose controls must be asked for their text, rows whose controls change in
    // place, and the first row, whose height every row takes before any other is in view.
    QMap<int, QList<QWidget*>> madeNow;
    int rowHeight = textRowHeight();
    for (int row = 0; row < rows.size(); ++row) {
        // Say 500 rows are refilled with 500, rows 0 to 11 are in view, rows 0 to 30 were made and
        // the keyboard is on row 20. Rows 0 to 11 and row 20 are made now; rows 12 to 19 and 21 to
        // 30 lose their controls further down. A control without a given text would make its row
        // early wherever it is.
        const bool early = readsItsControls(rows.at(row)) ||
                           (wasMade.value(row) && keep.contains(row)) || (row == 0 && anyWidget);
        if (early) {
            // Texts read from the controls are written into rowCells here, before the list is
            // moved into the model.
            QList<QWidget*> widgets = makeWidgets(row, rowCells[row]);
            rowHeight = qMax(rowHeight, tallestOf(widgets));
            madeNow.insert(row, std::move(widgets));
        }
    }
    // The row height is set before the rows arrive: changing it afterwards walks every row.
    if (rowHeight != rowHeight_) {
        rowHeight_ = rowHeight;
        view_->verticalHeader()->setMinimumSectionSize(rowHeight_);
        view_->verticalHeader()->setDefaultSectionSize(rowHeight_);
    }
    model_->setContents(std::move(headerCells), std::move(rowCells));
    // With an unchanged row count no new sort is run, so rows do not jump about when a refill only
    // changes their texts.
    if (!sameRowCount) {
        applySort();
    }
    QList<QWidget*> leaving = header_->setSectionWidgets(headerWidgets);
    for (QWidget* box : headerWidgets) {
        if (box) {
            keyboard_->watch(static_cast<DVDataTableCellBox*>(box));
        }
    }
    // Set again here because applySort, which also sets it, is skipped when the row count is
    // unchanged.
    header_->setSortState(sortColumn_, ascending_);
    QList<QModelIndex> emptied;
    for (auto made = madeNow.cbegin(); made != madeNow.cend(); ++made) {
        leaving.append(installRow(made.key(), made.value(), oldWidgetsRemain, emptied));
    }
    for (int row = 0; row < wasMade.size(); ++row) {
        if (wasMade.at(row) && !madeNow.contains(row)) {
            // A list of nulls makes installRow retire the holders in this row and note their cells
            // in emptied. It also marks the row as made, which the next line takes back so that
            // the row is made again when it comes into view.
            installRow(row, QList<QWidget*>(headers.size(), nullptr), true, emptied);
            made_[row] = false;
        }
    }
    showsWidgets_ = anyWidget;
    updateEmptyState();
    // Sent before the columns are laid out, so that whatever an owner changes in its controls
    // counts in the measured widths.
    for (auto made = madeNow.cbegin(); made != madeNow.cend(); ++made) {
        emit controlsMade(made.key());
    }
    widened_.clear();
    layoutColumns();
    // The keyboard stays where it was, in the new controls, before the old ones go: a screen
    // reader hears the control again rather than wherever focus would fall.
    keyboard_->settle(focused);
    retireReplacedControls(view_, leaving, emptied);
    updateGeometry();
    // After a first fill row 0 may be the only one made; the others in view follow here. If the
    // table is not visible yet this does nothing, and the show event does it later.
    makeRowsInView();
}

int DVDataTable::textRowHeight() {
    const QFontMetricsF metrics(DVDataTableDelegate::cellFont());
    return qCeil(metrics.height()) + 2 * kPadding + 1;
}

// Gives 0 for a row without controls, which leaves any row height as it is. If kPadding were 8, a
// control 32 high would need 32 + 16 + 1 = 49.
int DVDataTable::tallestOf(const QList<QWidget*>& widgets) {
    int tallest = 0;
    for (const QWidget* widget : widgets) {
        if (widget) {
            tallest = qMax(tallest, widget->sizeHint().height() + 2 * kPadding + 1);
        }
    }
    return tallest;
}

bool DVDataTable::readsItsControls(const QList<DVTableCell>& cells) {
    return std::any_of(cells.cbegin(), cells.cend(),
                       [](const DVTableCell& cell) { return cell.isWidget() && !cell.text(); });
}

// Gives exactly one entry for each header. With three headers, a row of two cells gets a default
// cell as its third, and the fourth cell of a longer row is left out. A control without a given
// text reads as empty until makeWidgets fills it in.
QList<DVDataTableModel::Cell> DVDataTable::cellTexts(const QList<DVTableCell>& cells) const {
    QList<DVDataTableModel::Cell> texts;
    texts.reserve(headers_.size());
    for (int column = 0; column < headers_.size(); ++column) {
        const DVTableCell cell = cells.value(column);
        texts.append(cell.isWidget() ? DVDataTableModel::Cell{cell.text().value_or(QString()), true}
                                     : DVDataTableModel::Cell{cell.valueText(), false});
    }
    return texts;
}

// The result lines up with the columns and holds null where a cell makes no control. A text given
// with the cell is kept; the control is read just for cells without one.
QList<QWidget*> DVDataTable::makeWidgets(int row, QList<DVDataTableModel::Cell>& texts) const {
    QList<QWidget*> widgets;
    const QList<DVTableCell>& cells = rows_.at(row);
    for (int column = 0; column < headers_.size(); ++column) {
        const DVTableCell cell = cells.value(column);
        QWidget* widget = cell.makeWidget();
        widgets.append(widget);
        if (widget && !cell.text() && column < texts.size()) {
            texts[column].text = widgetText(widget);
        }
    }
    return widgets;
}

// With inPlace false the cells are taken to hold no controls, as for a row not made before, so
// nothing is retired or added to emptied.
QList<QWidget*> DVDataTable::installRow(int row, const QList<QWidget*>& widgets, bool inPlace,
                                        QList<QModelIndex>& emptied) {
    QList<QWidget*> replaced;
    for (int column = 0; column < widgets.size(); ++column) {
        if (QWidget* widget = widgets.at(column)) {
            replaced.append(installCellWidget(row, column, widget, inPlace));
            continue;
        }
        // A cell that held a control and now holds a value loses the control.
        const QModelIndex at = proxy_->mapFromSource(model_->index(row, column));
        if (auto* box = qobject_cast<DVDataTableCellBox*>(view_->indexWidget(at)); inPlace && box) {
            box->retire();
            emptied.append(at);
        }
    }
    // A row is marked even if it turned out to hold no control, so that makeRows does not go
    // through it again.
    if (row < made_.size()) {
        made_[row] = true;
    }
    return replaced;
}

QWidget* DVDataTable::installCellWidget(int row, int column, QWidget* widget, bool inPlace) {
    const QModelIndex at = proxy_->mapFromSource(model_->index(row, column));
    // Keeping the holder lets the old control stay on screen beside the new one until the keyboard
    // has moved. A new holder has no old control to hand back, and the result is null.
    auto* box = inPlace ? qobject_cast<DVDataTableCellBox*>(view_->indexWidget(at)) : nullptr;
    QWidget* old = nullptr;
    if (box) {
        old = box->replaceContent(widget);
    } else {
        box = new DVDataTableCellBox(widget, row, column);
        view_->setIndexWidget(at, box);
    }
    keyboard_->watch(box);
    nameRowControls(box);
    return old;
}

// A row outside the data is ignored. Otherwise the steps follow those of setContents for a single
// row, without a sort and without touching the other rows' controls.
void DVDataTable::replaceRow(int row, const QList<DVTableCell>& cells) {
    if (row < 0 || row >= model_->rowCount() || row >= rows_.size()) {
        return;
    }
    const auto focused = keyboard_->focusedPlace();
    rows_[row] = cells;
    QList<DVDataTableModel::Cell> texts = cellTexts(cells);
    // A row not yet made only reads differently; its controls are made when it comes into view.
    if (!made_.value(row) && !readsItsControls(cells)) {
        model_->setRow(row, std::move(texts));
        return;
    }
    const QList<QWidget*> widgets = makeWidgets(row, texts);
    // The model gets the texts before the controls are placed, because nameRowControls reads the
    // row's name from the model.
    model_->setRow(row, std::move(texts));
    QList<QModelIndex> emptied;
    // In place also suits a row that was not made before: a cell without a holder simply gets a
    // new one.
    const QList<QWidget*> leaving = installRow(row, widgets, true, emptied);
    showsWidgets_ = showsWidgets_ || std::any_of(widgets.cbegin(), widgets.cend(),
                                                 [](const QWidget* w) { return w != nullptr; });
    growRowHeight(tallestOf(widgets));
    emit controlsMade(row);
    fitColumnsToRow(row);
    keyboard_->settle(focused);
    retireReplacedControls(view_, leaving, emptied);
}

// Can only raise the height; a later fill works it out afresh and may lower it.
void DVDataTable::growRowHeight(int tallest) {
    // A taller row than the others sets the height of all: rows of one table are one height.
    if (tallest > rowHeight_) {
        rowHeight_ = tallest;
        view_->verticalHeader()->setMinimumSectionSize(rowHeight_);
        view_->verticalHeader()->setDefaultSectionSize(rowHeight_);
        updateGeometry();
    }
}

// Works through the rows as one batch, so the row height is raised once at most and the columns
// are laid out once at most, however many rows came into view.
void DVDataTable::makeRows(const QList<int>& rows) {
    QList<int> made;
    int tallest = 0;
    QList<QModelIndex> emptied;
    for (int row : rows) {
        // Rows already made are passed over, so a caller can hand in all the rows in view.
        if (row < 0 || row >= made_.size() || made_.at(row)) {
            continue;
        }
        // These texts are needed just for the call below and do not go to the model. Rows whose
        // text must be read from a control were made by setContents or replaceRow, so the model
        // already has the right texts for the rows that reach this point.
        QList<DVDataTableModel::Cell> texts = cellTexts(rows_.at(row));
        const QList<QWidget*> widgets = makeWidgets(row, texts);
        installRow(row, widgets, false, emptied);
        tallest = qMax(tallest, tallestOf(widgets));
        made.append(row);
    }
    if (made.isEmpty()) {
        return;
    }
    growRowHeight(tallest);
    // Owners hear of all the rows before any is measured, so their changes count in the widths.
    for (int row : made) {
        emit controlsMade(row);
    }
    bool wider = false;
    for (int row : made) {
        // The call stands before the || so that it runs for each row; the other way round, the
        // rows after the first wider one would not be measured.
        wider = widenColumnsFor(row) || wider;
    }
    if (wider) {
        layoutColumns();
    }
}

void DVDataTable::makeRowAt(int position) {
    // The header's position, -1, falls outside and is ignored.
    if (position >= 0 && position < proxy_->rowCount()) {
        makeRows({proxy_->mapToSource(proxy_->index(position, 0)).row()});
    }
}

// Called on each scroll step and paint, so it gives up early when no cell holds a control or when
// all rows are made.
void DVDataTable::makeRowsInView() {
    if (!showsWidgets_ || makingRows_ || !std::count(made_.cbegin(), made_.cend(), false)) {
        return;
    }
    // Making rows can change the row height and the column widths, and the events this causes can
    // lead back here; the flag turns such nested calls away.
    makingRows_ = true;
    makeRows(dataRowsInView());
    makingRows_ = false;
}

QList<int> DVDataTable::dataRowsInView() const {
    const QRect seen = rowsInView();
    const int first = seen.isEmpty() ? -1 : view_->rowAt(seen.top());
    if (first < 0) {
        return {};
    }
    int last = view_->rowAt(seen.bottom());
    // Below the last row rowAt gives -1. Five rows of 40 in a viewport 300 high end at 200, so the
    // lookup at 299 finds none and the last position, 4, is used.
    if (last < 0) {
        last = proxy_->rowCount() - 1;
    }
    QList<int> rows;
    for (int position = first; position <= last; ++position) {
        // Neighbours on screen may lie far apart in the data once the table is sorted, so each
        // position is mapped by itself.
        rows.append(proxy_->mapToSource(proxy_->index(position, 0)).row());
    }
    return rows;
}

QRect DVDataTable::rowsInView() const {
    QWidget* port = view_->viewport();
    // While the table is hidden no row counts as in view, so controls are not made for a page
    // nobody has opened.
    if (!port->isVisible()) {
        return {};
    }
    // What of the rows the window shows: a page that scrolls the whole table clips it, as does
    // the table's own scrolling.
    QWidget* window = port->window();
    // All rectangles are compared in window coordinates. A viewport 1000 high at y 100, inside a
    // page showing y 50 to 449, is cut to 100 to 449; moved back by its origin, that is 0 to 349
    // of the viewport.
    const QPoint origin = port->mapTo(window, QPoint(0, 0));
    QRect seen(origin, port->size());
    for (QWidget* above = port->parentWidget(); above && above != window;
         above = above->parentWidget()) {
        seen &= QRect(above->mapTo(window, QPoint(0, 0)), above->size());
    }
    seen &= window->rect();
    return seen.translated(-origin);
}

// Runs at each show of the viewport, because the table may have been put into another page since
// the last one.
void DVDataTable::followScrollingAncestors() {
    for (QWidget* above = parentWidget(); above; above = above->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(above);
        // Without the check on the list, each show would connect the same scroll bars once more.
        // The list holds guarded pointers, so a deleted area turns null and is not mistaken for a
        // new one at the same address.
        if (!area || scrollingAncestors_.contains(area)) {
            continue;
        }
        scrollingAncestors_.append(area);
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            connect(bar, &QScrollBar::valueChanged, this, &DVDataTable::makeRowsInView);
        }
        area->viewport()->installEventFilter(this);
    }
}

// Null stands both for a cell with a plain value and for a control not made yet; the width
// measurements take either as nothing to measure.
QWidget* DVDataTable::cellWidget(int row, int column) const {
    const QModelIndex at = proxy_->mapFromSource(model_->index(row, column));
    auto* box = qobject_cast<DVDataTableCellBox*>(view_->indexWidget(at));
    return box ? box->content() : nullptr;
}

int DVDataTable::rowCount() const {
    return proxy_->rowCount();
}

int DVDataTable::columnCount() const {
    return proxy_->columnCount();
}

int DVDataTable::positionOfRow(int row) const {
    return proxy_->mapFromSource(model_->index(row, 0)).row();
}

// Takes a position on screen, where cellWidget takes a row in the data: if row 7 is sorted to the
// top, cellBox(0, c) and cellWidget(7, c) reach the same holder.
DVDataTableCellBox* DVDataTable::cellBox(int position, int column) const {
    if (column < 0 || column >= columnCount() || position < -1 || position >= rowCount()) {
        return nullptr;
    }
    QWidget* box = position < 0 ? header_->sectionWidget(column)
                                : view_->indexWidget(proxy_->index(position, column));
    return qobject_cast<DVDataTableCellBox*>(box);
}

QString DVDataTable::cellText(int position, int column) const {
    if (position < 0) {
        return header_->sectionText(column);
    }
    // Read from the model and not from the control, so rows whose controls are not made yet have
    // their text too.
    return proxy_->index(position, column).data(DVDataTableModel::SortTextRole).toString();
}

void DVDataTable::setRowNameColumn(int column, const QString& pattern) {
    rowNameColumn_ = column;
    rowNamePattern_ = pattern;
    // Goes through the cells already holding controls; controls made later get their names in
    // installCellWidget.
    for (int position = 0; position < rowCount(); ++position) {
        for (int other = 0; other < columnCount(); ++other) {
            if (DVDataTableCellBox* box = cellBox(position, other)) {
                nameRowControls(box);
            }
        }
    }
}

QString DVDataTable::rowName(int row) const {
    if (!rowNameColumn_) {
        return {};
    }
    const QString text = model_->index(row, *rowNameColumn_)
                             .data(DVDataTableModel::SortTextRole)
                             .toString()
                             .trimmed();
    if (text.isEmpty()) {
        return {};
    }
    // A pattern without %1 has no place for the text, so the text is then the whole name.
    return rowNamePattern_.contains(QLatin1String("%1")) ? rowNamePattern_.arg(text) : text;
}

void DVDataTable::nameRowControls(DVDataTableCellBox* box) const {
    if (rowNameColumn_) {
        // The holder knows its row in the data, so the name stays right when sorting moves the
        // row.
        box->nameControlsAfter(rowName(box->row()));
    }
}

void DVDataTable::setSortDescriptions(const QString& ascending, const QString& descending) {
    header_->setSortDescriptions(ascending, descending);
}

void DVDataTable::setColumnWidths(const QMap<int, DVColumnWidth>& widths) {
    // A column left out of the map is laid out as DVColumnWidth::flex().
    widths_ = widths;
    layoutColumns();
}

// Clicks on columns 2, 2 and 0 sort by 2 ascending, by 2 descending, then by 0 ascending.
void DVDataTable::clickHeader(int column) {
    if (column < 0 || column >= model_->columnCount()) {
        return;
    }
    if (sortColumn_ == column) {
        ascending_ = !ascending_;
    } else {
        sortColumn_ = column;
        ascending_ = true;
    }
    header_->setFocusedSection(column);
    applySort();
    // The keyboard is told once the new order stands, and rows that the sort brought into view
    // then get their controls.
    keyboard_->rowsReordered();
    makeRowsInView();
}

void DVDataTable::applySort() {
    // Without a sort column the proxy keeps the order it has, and just the header is updated.
    if (sortColumn_) {
        proxy_->sort(*sortColumn_, ascending_ ? Qt::AscendingOrder : Qt::DescendingOrder);
    }
    header_->setSortState(sortColumn_, ascending_);
}

// Three rows reading b, c, a, sorted ascending by that text, give 2, 0, 1.
QList<int> DVDataTable::sortedRowIndexes() const {
    QList<int> order;
    order.reserve(proxy_->rowCount());
    for (int position = 0; position < proxy_->rowCount(); ++position) {
        order.append(proxy_->mapToSource(proxy_->index(position, 0)).row());
    }
    return order;
}

bool DVDataTable::isShowingRows() const {
    return model_->columnCount() > 0 && model_->rowCount() > 0;
}

// The size hints and paintEvent test the same condition, so a table without rows or headers takes
// no room and draws no card.
void DVDataTable::updateEmptyState() {
    const bool showing = isShowingRows();
    view_->setVisible(showing);
    border_->setVisible(showing);
    update();
}

void DVDataTable::fitColumnsToRow(int row) {
    if (widenColumnsFor(row)) {
        layoutColumns();
    }
}

// Notes the width a row needs but moves no column; the caller runs layoutColumns when the result
// is true. If kPadding were 8, a control 110 wide in a column of 120 would want 110 + 16 + 1 =
// 127, and the column would grow.
bool DVDataTable::widenColumnsFor(int row) {
    bool wider = false;
    for (auto rule = widths_.cbegin(); rule != widths_.cend(); ++rule) {
        if (rule->kind != DVColumnWidth::Kind::intrinsic) {
            continue;
        }
        const QWidget* widget = cellWidget(row, rule.key());
        const int wanted = widget ? widget->sizeHint().width() + 2 * kPadding + 1 : 0;
        if (wanted > header_->sectionSize(rule.key())) {
            // Kept until the next fill: a row that goes back to a shorter text (a countdown
            // ended, a status changed back) leaves the column as it is, so that a row's
            // coming and going state does not move every column, and repaint every row, twice.
            widened_[rule.key()] = qMax(widened_.value(rule.key()), wanted);
            wider = true;
        }
    }
    return wider;
}

int DVDataTable::intrinsicWidth(int column) const {
    const QFontMetricsF cellMetrics(DVDataTableDelegate::cellFont());
    const QFontMetricsF headerMetrics(header_->font());
    // The header's text counts along with room for the sort arrow, so the column does not change
    // width when it becomes the sorted one.
    qreal widest = headerMetrics.horizontalAdvance(header_->sectionText(column)) +
                   DVDataTableHeader::kArrowSize + 4;
    // The sample is the first rows of the data, whatever the sort order on screen.
    const int rows = qMin(model_->rowCount(), kIntrinsicSampleRows);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model_->index(row, column);
        if (index.data(DVDataTableModel::IsWidgetRole).toBool()) {
            // A control not made yet adds nothing here; makeRows widens the column through
            // widenColumnsFor when it comes.
            if (QWidget* widget = cellWidget(row, column)) {
                widest = qMax(widest, qreal(widget->sizeHint().width()));
            }
        } else {
            widest = qMax(widest, cellMetrics.horizontalAdvance(index.data().toString()));
        }
    }
    return qCeil(widest) + 2 * kPadding + 1;
}

// Fixed and intrinsic columns take their widths first, and the flexible ones share what is left by
// their weights. Each flexible column is then raised to its minimum, which can make the columns
// together wider than the viewport.
void DVDataTable::layoutColumns() {
    const int columns = model_->columnCount();
    if (columns == 0) {
        return;
    }
    int available = view_->viewport()->width();
    // Before the viewport has a width, the table's own width less its two margin pixels stands in.
    if (available <= 0) {
        available = qMax(0, width() - 2);
    }
    QList<int> sizes(columns, 0);
    qreal flexTotal = 0;
    int used = 0;
    for (int column = 0; column < columns; ++column) {
        const DVColumnWidth rule = widths_.value(column, DVColumnWidth::flex());
        switch (rule.kind) {
            case DVColumnWidth::Kind::fixed:
                sizes[column] = int(rule.value);
                used += sizes[column];
                break;
            case DVColumnWidth::Kind::intrinsic:
                sizes[column] = qMax(intrinsicWidth(column), widened_.value(column));
                used += sizes[column];
                break;
            case DVColumnWidth::Kind::flex:
                flexTotal += qMax<qreal>(0, rule.value);
                break;
        }
    }
    const int rest = qMax(0, available - used);
    int given = 0;
    int lastFlex = -1;
    int flexMinimums = 0;
    for (int column = 0; column < columns; ++column) {
        const DVColumnWidth rule = widths_.value(column, DVColumnWidth::flex());
        // The test on flexTotal prevents a division by zero: if all weights are 0, the flexible
        // columns get just their minimums.
        if (rule.kind == DVColumnWidth::Kind::flex && flexTotal > 0) {
            // With 600 available, a fixed column of 100 and weights 1 and 2, rest is 500 and the
            // shares are 166 and 333; the pixel lost to rounding makes the last one 334.
            sizes[column] = int(rest * qMax<qreal>(0, rule.value) / flexTotal);
            given += sizes[column];
            lastFlex = column;
        }
        if (rule.kind == DVColumnWidth::Kind::flex) {
            flexMinimums += rule.minimum;
        }
    }
    // Rounding leftovers go to the last flexible column so the table fills its width exactly.
    if (lastFlex >= 0) {
        sizes[lastFlex] += rest - given;
    }
    for (int column = 0; column < columns; ++column) {
        const DVColumnWidth rule = widths_.value(column, DVColumnWidth::flex());
        if (rule.kind == DVColumnWidth::Kind::flex) {
            sizes[column] = qMax(sizes[column], rule.minimum);
        }
    }
    // Only a table whose flexible columns ask for room of their own asks its page for it; the
    // others squeeze their flexible columns as before.
    const int required = flexMinimums > 0 ? used + flexMinimums + 2 : 0;
    // Announced just when it changes, since updateGeometry can make the page resize the table,
    // which runs this method again.
    if (required != requiredWidth_) {
        requiredWidth_ = required;
        updateGeometry();
    }
    for (int column = 0; column < columns; ++column) {
        if (header_->sectionSize(column) != sizes[column]) {
            header_->resizeSection(column, sizes[column]);
        }
    }
}

QSize DVDataTable::sizeHint() const {
    if (!isShowingRows()) {
        return {0, 0};
    }
    // Counted in 64 bits because the product can outgrow an int: 100 million rows of 34 come to
    // 3.4 billion. The result is capped at the largest size Qt gives a widget.
    const qint64 rows = model_->rowCount();
    const qint64 height = header_->sizeHint().height() + rows * rowHeight_ + 2;
    return {200, int(qMin<qint64>(height, QWIDGETSIZE_MAX))};
}

QSize DVDataTable::minimumSizeHint() const {
    if (!isShowingRows()) {
        return {0, 0};
    }
    // The least height is the header and one row; the remaining rows are reached by scrolling.
    return {qMax(100, requiredWidth_), header_->sizeHint().height() + rowHeight_ + 2};
}

void DVDataTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutColumns();
}

bool DVDataTable::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport()) {
        switch (event->type()) {
            case QEvent::Resize:
                // The viewport narrows when the scroll bar appears; the flexible columns follow.
                layoutColumns();
                makeRowsInView();
                break;
            case QEvent::Show:
                // By the time of the show event the table sits in its page, so the scrolling areas
                // around it can be found.
                followScrollingAncestors();
                makeRowsInView();
                break;
            case QEvent::Paint:
                // Rows the window brought into view by other means than scrolling (a page above
                // that shrank, a window that grew) are made before they are drawn.
                makeRowsInView();
                break;
            default:
                break;
        }
    } else if (event->type() == QEvent::Resize && watched->isWidgetType()) {
        // The viewport of a scrolling page around the table: a taller one shows more rows.
        makeRowsInView();
    }
    // The events are observed and passed on, so the view and the pages still handle them.
    return QWidget::eventFilter(watched, event);
}

// Paints the white card behind the rows. The view and its viewport do not fill their own
// backgrounds, so the card and its rounded corners show through.
void DVDataTable::paintEvent(QPaintEvent*) {
    if (!isShowingRows()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), kRadius, kRadius);
    painter.fillPath(card, colours::white);
}

}  // namespace drevik::components
