/*
 * Moves keyboard focus between the rows, the header and the controls in cells, and keeps one of
 * them as the table's Tab stop. Events enter through eventFilter, placeOf turns the widget they
 * came from into a Place, move works out the neighbouring one, and place carries it out. tabStop_,
 * inHeader_ and the view's current cell remember the place while focus is elsewhere. Changing
 * focus or the current cell raises events that lead back here, and placing_ keeps those from
 * starting another move.
 */
#include "components/kit/DVDataTableKeyboard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTableView>

#include "components/kit/DVDataTable.h"
#include "components/kit/DVDataTableCellBox.h"
#include "components/kit/DVDataTableHeader.h"

namespace drevik::components {

DVDataTableKeyboard::DVDataTableKeyboard(DVDataTable* table) : QObject(table), table_(table) {
    QTableView* view = table->view();
    view->installEventFilter(this);
    table->header()->installEventFilter(this);
    view->setFocusPolicy(Qt::StrongFocus);
    tabStop_ = view;
    // This binds to the selection model the view has now, so the view must already have its model.
    // Setting another model later would replace the selection model and leave this connection on
    // the old one.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { followCurrentCell(); });
}

void DVDataTableKeyboard::watch(DVDataTableCellBox* box) {
    for (QWidget* part : box->allStops()) {
        // Installing the same filter twice only moves it to the front, so watching a box again
        // does not double its events.
        part->installEventFilter(this);
    }
}

// Climbs from a widget to the first cell box around it. The box counts only if it sits directly in
// the viewport of the rows or of the header; otherwise the result is null.
DVDataTableCellBox* DVDataTableKeyboard::boxOf(QObject* part) const {
    const QWidget* rows = table_->view()->viewport();
    const QWidget* names = table_->header()->viewport();
    for (auto* widget = qobject_cast<QWidget*>(part); widget; widget = widget->parentWidget()) {
        if (auto* box = qobject_cast<DVDataTableCellBox*>(widget)) {
            const QWidget* holder = box->parentWidget();
            return holder == rows || holder == names ? box : nullptr;
        }
    }
    return nullptr;
}

std::optional<DVDataTableKeyboard::Place> DVDataTableKeyboard::placeOf(QObject* part) const {
    QTableView* view = table_->view();
    if (part == view) {
        const QModelIndex current = view->currentIndex();
        // With no current cell the view stands for the first cell, 0, 0, 0.
        return current.isValid() ? Place{current.row(), current.column(), 0} : Place{};
    }
    if (part == table_->header()) {
        return Place{-1, table_->header()->focusedSection(), 0};
    }
    if (DVDataTableCellBox* box = boxOf(part)) {
        const int position = box->isHeader() ? -1 : table_->positionOfRow(box->row());
        // A holder whose row went with a refill is on its way out.
        if (position < 0 && !box->isHeader()) {
            return std::nullopt;
        }
        // A part that is not among the box's present stops gives -1, which becomes the first stop.
        const int stop = int(box->stops().indexOf(qobject_cast<QWidget*>(part)));
        return Place{position, box->column(), qMax(0, stop)};
    }
    return std::nullopt;
}

std::optional<DVDataTableKeyboard::Place> DVDataTableKeyboard::focusedPlace() const {
    QWidget* focus = QApplication::focusWidget();
    return focus && table_->isAncestorOf(focus) ? placeOf(focus) : std::nullopt;
}

// Finds the remembered place without needing focus: the header's section if the keyboard was last
// there, otherwise the current cell, or the first cell if there is none. Empty when the table has
// no rows or no columns.
std::optional<DVDataTableKeyboard::Place> DVDataTableKeyboard::currentPlace() const {
    if (table_->rowCount() == 0 || table_->columnCount() == 0) {
        return std::nullopt;
    }
    Place at;
    if (inHeader_) {
        at = {-1, table_->header()->focusedSection(), 0};
    } else if (const QModelIndex current = table_->view()->currentIndex(); current.isValid()) {
        at = {current.row(), current.column(), 0};
    }
    if (DVDataTableCellBox* box = table_->cellBox(at.position, at.column)) {
        at.stop = qMax(0, int(box->stops().indexOf(tabStop_.data())));
    }
    return at;
}

// `focused` has to be read before the cells are replaced, as a control that is removed can no
// longer tell its place. Without it the Tab stop is only renewed, and focus is left where it is.
// An empty table has no place to return to, so the view itself becomes the stop.
void DVDataTableKeyboard::settle(std::optional<Place> focused) {
    if (focused) {
        place(*focused, true, lastReason_);
        return;
    }
    const auto at = currentPlace();
    if (!at) {
        inHeader_ = false;
        makeTabStop(table_->view());
        return;
    }
    placeQuietly(*at);
}

void DVDataTableKeyboard::rowsReordered() {
    const auto at = currentPlace();
    // A remembered place in the header does not depend on row order, so it stays.
    if (!at || inHeader_ || focusedPlace()) {
        return;
    }
    placeQuietly({0, at->column, 0});
}

void DVDataTableKeyboard::placeQuietly(Place to) {
    // The rows do not scroll for a keyboard that is elsewhere.
    QTableView* view = table_->view();
    const bool scrolls = view->hasAutoScroll();
    // With auto scroll on, the view scrolls to a cell that becomes current. The earlier setting is
    // put back afterwards.
    view->setAutoScroll(false);
    place(to, false, lastReason_);
    view->setAutoScroll(scrolls);
}

void DVDataTableKeyboard::place(Place to, bool focus, Qt::FocusReason reason) {
    QTableView* view = table_->view();
    DVDataTableHeader* header = table_->header();
    const int rows = table_->rowCount();
    const int columns = table_->columnCount();
    if (rows == 0 || columns == 0) {
        makeTabStop(view);
        return;
    }
    // After a refill the wanted place may be gone: position 7 in a table of 5 rows becomes 4. The
    // lower bound is -1 because that stands for the header.
    to.position = qBound(-1, to.position, rows - 1);
    to.column = qBound(0, to.column, columns - 1);
    // Comes before the lookup of the cell box, so that a box created by this call is found.
    table_->makeRowAt(to.position);
    DVDataTableCellBox* box = table_->cellBox(to.position, to.column);
    const QList<QWidget*> stops = box ? box->stops() : QList<QWidget*>();
    // A control in the cell comes first, then the header for position -1, then the view. The stop
    // is clamped as well: stop 3 in a cell with two controls becomes 1.
    QWidget* target = !stops.isEmpty()  ? stops.at(qBound(0, to.stop, int(stops.size()) - 1))
                      : to.position < 0 ? static_cast<QWidget*>(header)
                                        : view;
    // From here on, FocusIn and currentChanged arrive while this call is still running, and their
    // handlers must not place again.
    placing_ = true;
    inHeader_ = to.position < 0;
    makeTabStop(target);
    if (inHeader_) {
        header->setFocusedSection(to.column);
    }
    // A control takes the keyboard before its cell becomes current, so that a screen reader
    // hears the control rather than the cell around it first.
    if (focus && target != view) {
        target->setFocus(reason);
    }
    if (const QModelIndex at = view->model()->index(to.position, to.column);
        !inHeader_ && at != view->currentIndex()) {
        // NoUpdate moves the current cell and leaves the selection alone.
        view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    }
    // The view takes focus last, so the keyboard arrives on the new cell and not on the one that
    // was current before.
    if (focus && target == view) {
        view->setFocus(reason);
    }
    placing_ = false;
}

void DVDataTableKeyboard::makeTabStop(QWidget* part) {
    if (tabStop_ == part) {
        return;
    }
    QWidget* view = table_->view();
    QWidget* header = table_->header();
    if (tabStop_) {
        // The old stop still takes focus from a click but is skipped by Tab. The header goes back
        // to NoFocus because clicking it only sorts. tabStop_ is null if its control has been
        // destroyed.
        tabStop_->setFocusPolicy(tabStop_ == header ? Qt::NoFocus : Qt::ClickFocus);
    }
    tabStop_ = part;
    part->setFocusPolicy(part == header ? Qt::TabFocus : Qt::StrongFocus);
    // Tab reaches the table where the rows are in the window's order, whatever part takes it.
    if (part != view) {
        QWidget::setTabOrder(view, part);
    }
}

void DVDataTableKeyboard::followCurrentCell() {
    QTableView* view = table_->view();
    const QModelIndex current = view->currentIndex();
    // Without focus in the view, a change of the current cell must not pull the keyboard into the
    // table.
    if (placing_ || !view->hasFocus() || !current.isValid()) {
        return;
    }
    // The view moved by itself (a click, Page Down, Home): into the control of the cell, if any.
    const bool byMouse = QApplication::mouseButtons() != Qt::NoButton;
    place({current.row(), current.column(), 0}, true,
          byMouse ? Qt::MouseFocusReason : Qt::TabFocusReason);
}

// Returns false at an edge, with nothing moved. Left and Right step through the controls of a cell
// before leaving it.
bool DVDataTableKeyboard::move(const Place& from, int key) {
    const int rows = table_->rowCount();
    const int columns = table_->columnCount();
    const auto stopsIn = [this](int position, int column) {
        DVDataTableCellBox* box = table_->cellBox(position, column);
        return box ? int(box->stops().size()) : 0;
    };
    Place to = from;
    switch (key) {
        case Qt::Key_Left:
            if (from.stop > 0) {
                --to.stop;
            } else if (from.column > 0) {
                --to.column;
                // Going left enters a cell at its last control, so a cell with two controls is
                // entered at stop 1. Going right enters at stop 0, which makes the two directions
                // mirror each other.
                to.stop = qMax(0, stopsIn(to.position, to.column) - 1);
            } else {
                return false;
            }
            break;
        case Qt::Key_Right:
            if (from.stop + 1 < stopsIn(from.position, from.column)) {
                ++to.stop;
            } else if (from.column + 1 < columns) {
                ++to.column;
                to.stop = 0;
            } else {
                return false;
            }
            break;
        case Qt::Key_Up:
            if (from.position < 0) {
                return false;
            }
            // From the first row this gives -1, the header. The stop number is kept on the way up
            // or down, and place clamps it if the new cell has fewer controls.
            --to.position;
            break;
        case Qt::Key_Down:
            if (from.position + 1 >= rows) {
                return false;
            }
            ++to.position;
            break;
        default:
            return false;
    }
    place(to, true, Qt::TabFocusReason);
    return true;
}

bool DVDataTableKeyboard::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            const auto from = placeOf(watched);
            if (!from) {
                return false;
            }
            // Arrows on the numeric keypad carry KeypadModifier, as all arrow keys do on macOS, so
            // it does not count as a modifier here.
            const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
            switch (key->key()) {
                case Qt::Key_Left:
                case Qt::Key_Right:
                case Qt::Key_Up:
                case Qt::Key_Down:
                    if (!plain) {
                        return false;
                    }
                    // Taken even at an edge: a button would pass the arrow on to the next
                    // widget of the window.
                    move(*from, key->key());
                    return true;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    // Enter works a control in a cell as Space does, check boxes included.
                    if (auto* button = qobject_cast<QAbstractButton*>(watched);
                        button && plain && boxOf(watched)) {
                        // Holding Enter clicks once; the repeats are swallowed without a click.
                        if (!key->isAutoRepeat()) {
                            button->click();
                        }
                        return true;
                    }
                    return false;
                default:
                    return false;
            }
        }
        case QEvent::FocusIn:
            lastReason_ = static_cast<QFocusEvent*>(event)->reason();
            // A click on a control makes its cell the table's place.
            if (!placing_ && watched != tabStop_ && boxOf(watched)) {
                if (const auto at = placeOf(watched)) {
                    // The control already has focus, so only the Tab stop and the current cell are
                    // brought into line with it.
                    place(*at, false, lastReason_);
                }
            }
            return false;
        case QEvent::EnabledChange:
            // A control that can no longer take the keyboard hands the Tab stop to its cell.
            if (watched == tabStop_ && !tabStop_->isEnabled()) {
                if (const auto at = currentPlace()) {
                    place(*at, false, lastReason_);
                }
            }
            return false;
        default:
            return false;
    }
}

}  // namespace drevik::components
