/*
 * Describes one cell or column name to screen readers in one of two modes, fixed by the
 * constructor: a set place in a table, or a holder widget whose place is looked up anew on each
 * call. dataTable() and position() hide the difference, and the remaining methods build on them.
 * Rows can go and holders can be deleted while a reader still keeps the interface, so text,
 * geometry, state and actions check isValid() first. Whether the cell is a column name decides its
 * role and whether it offers the table cell or the action interface.
 */
#include "components/kit/DVDataTableCellAccessible.h"

#include <QTableView>
#include <QWindow>

#include "components/kit/DVDataTable.h"
#include "components/kit/DVDataTableCellBox.h"
#include "components/kit/DVDataTableHeader.h"
#include "components/kit/DVDataTableView.h"

namespace drevik::components {
namespace {

// Lies below -1, the position of the column names, so that isValid() rejects it.
constexpr int kNowhere = -2;

// Starts with the widget itself and climbs its parents; a widget outside such a view gives null.
DVDataTable* tableAround(QWidget* widget) {
    for (; widget; widget = widget->parentWidget()) {
        if (auto* view = qobject_cast<DVDataTableView*>(widget)) {
            return view->table();
        }
    }
    return nullptr;
}

}  // namespace

DVDataTableCellAccessible::DVDataTableCellAccessible(DVDataTable* table, int position, int column)
    : table_(table), holdsControl_(false), position_(position), column_(column) {}

// position_ is not read in this mode, since position() asks the holder. holdsControl_ stays true
// after the holder is deleted, so the cell turns invalid instead of falling back to position_ and
// passing for a column name.
DVDataTableCellAccessible::DVDataTableCellAccessible(DVDataTableCellBox* box)
    : box_(box), holdsControl_(true), position_(-1), column_(box->column()) {}

DVDataTable* DVDataTableCellAccessible::dataTable() const {
    return holdsControl_ ? (box_ ? tableAround(box_) : nullptr) : table_.data();
}

int DVDataTableCellAccessible::position() const {
    if (!holdsControl_) {
        return position_;
    }
    DVDataTable* table = dataTable();
    if (!table) {
        return kNowhere;
    }
    if (box_->isHeader()) {
        return -1;
    }
    // A holder whose row went with a refill waits to be deleted: it is nowhere.
    const int at = table->positionOfRow(box_->row());
    // A negative result must not be passed on as it is: -1 would make a lost body cell look like a
    // column name.
    return at < 0 ? kNowhere : at;
}

bool DVDataTableCellAccessible::isHeader() const {
    return holdsControl_ ? (box_ && box_->isHeader()) : position_ < 0;
}

bool DVDataTableCellAccessible::isValid() const {
    DVDataTable* table = dataTable();
    if (!table || (holdsControl_ && !box_)) {
        return false;
    }
    const int at = position();
    // A column name at -1 passes even when the table has no rows; kNowhere fails the lower bound.
    return column_ >= 0 && column_ < table->columnCount() && at >= -1 && at < table->rowCount();
}

QObject* DVDataTableCellAccessible::object() const {
    // Null for a cell with a value, which Qt therefore knows by its registered id alone.
    return box_.data();
}

QWindow* DVDataTableCellAccessible::window() const {
    DVDataTable* table = dataTable();
    return table ? table->window()->windowHandle() : nullptr;
}

QAccessibleInterface* DVDataTableCellAccessible::parent() const {
    DVDataTable* table = dataTable();
    // The grid's interface is built on the inner view, not on the DVDataTable, so the view is what
    // has to be asked.
    return table ? QAccessible::queryAccessibleInterface(table->view()) : nullptr;
}

QAccessibleInterface* DVDataTableCellAccessible::content() const {
    return box_ ? QAccessible::queryAccessibleInterface(box_->content()) : nullptr;
}

QAccessibleInterface* DVDataTableCellAccessible::child(int index) const {
    return index == 0 ? content() : nullptr;
}

int DVDataTableCellAccessible::childCount() const {
    return box_ ? 1 : 0;
}

int DVDataTableCellAccessible::indexOfChild(const QAccessibleInterface* child) const {
    // Compares the objects behind the interfaces. A part nested deeper in the control is not a
    // direct child and gives -1.
    return box_ && child && child->object() == box_->content() ? 0 : -1;
}

QAccessibleInterface* DVDataTableCellAccessible::childAt(int x, int y) const {
    QAccessibleInterface* inside = content();
    // Null over the padding around the control, where the point belongs to the cell itself.
    return inside && inside->rect().contains(x, y) ? inside : nullptr;
}

QString DVDataTableCellAccessible::text(QAccessible::Text t) const {
    DVDataTable* table = dataTable();
    if (!isValid()) {
        return {};
    }
    if (t == QAccessible::Name) {
        const QString shown = table->cellText(position(), column_);
        // A column named by a button alone is called what the button is called.
        if (shown.isEmpty() && isHeader()) {
            if (QAccessibleInterface* inside = content()) {
                return inside->text(QAccessible::Name);
            }
        }
        return shown;
    }
    if (t == QAccessible::Description && isHeader()) {
        return table->header()->sortDescription(column_);
    }
    return {};
}

QRect DVDataTableCellAccessible::rect() const {
    if (!isValid()) {
        return {};
    }
    DVDataTable* table = dataTable();
    if (isHeader()) {
        DVDataTableHeader* header = table->header();
        // In the header viewport's coordinates: a section at x 120, 80 wide, in a viewport 30 high
        // is the rectangle (120, 0, 80, 30). Its corner is then mapped to the screen, which is
        // what rect() has to report.
        const QRect section(header->sectionViewportPosition(column_), 0,
                            header->sectionSize(column_), header->viewport()->height());
        return {header->viewport()->mapToGlobal(section.topLeft()), section.size()};
    }
    QTableView* view = table->view();
    // visualRect() is relative to the viewport, so the corner is mapped through the viewport and
    // not through the view.
    const QRect cell = view->visualRect(view->model()->index(position(), column_));
    return {view->viewport()->mapToGlobal(cell.topLeft()), cell.size()};
}

QAccessible::Role DVDataTableCellAccessible::role() const {
    return isHeader() ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State DVDataTableCellAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    DVDataTable* table = dataTable();
    if (isHeader()) {
        DVDataTableHeader* header = table->header();
        // The header takes the keyboard as one widget, so the section has to match as well.
        state.focused = header->hasFocus() && header->focusedSection() == column_;
        return state;
    }
    QTableView* view = table->view();
    const QModelIndex at = view->model()->index(position(), column_);
    state.focusable = true;
    // While a control in the cell has the keyboard the view does not, so the control is reported
    // as focused and not its cell.
    state.focused = view->hasFocus() && view->currentIndex() == at;
    // A cell scrolled out of view or with an empty rectangle does not intersect the viewport.
    if (!view->isVisible() || !view->viewport()->rect().intersects(view->visualRect(at))) {
        state.offscreen = true;
    }
    return state;
}

void* DVDataTableCellAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableCellInterface && !isHeader()) {
        return static_cast<QAccessibleTableCellInterface*>(this);
    }
    if (type == QAccessible::ActionInterface && isHeader()) {
        return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
}

QList<QAccessibleInterface*> DVDataTableCellAccessible::columnHeaderCells() const {
    QAccessibleInterface* grid = parent();
    // The first children of the grid are the column names in column order, so the column number is
    // also the child index.
    QAccessibleInterface* name = grid ? grid->child(column_) : nullptr;
    return name ? QList<QAccessibleInterface*>{name} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> DVDataTableCellAccessible::rowHeaderCells() const {
    // The column that names the rows heads them.
    DVDataTable* table = dataTable();
    QAccessibleInterface* grid = parent();
    // The cell in the naming column gets no row header, since it would be its own.
    if (!table || !grid || !grid->tableInterface() || !table->rowNameColumn() ||
        *table->rowNameColumn() == column_) {
        return {};
    }
    // A position of kNowhere is harmless here: cellAt() gives null for negative rows, and the list
    // stays empty.
    QAccessibleInterface* name =
        grid->tableInterface()->cellAt(position(), *table->rowNameColumn());
    return name ? QList<QAccessibleInterface*>{name} : QList<QAccessibleInterface*>{};
}

QStringList DVDataTableCellAccessible::actionNames() const {
    return isHeader() ? QStringList{pressAction()} : QStringList{};
}

void DVDataTableCellAccessible::doAction(const QString& actionName) {
    // isValid() also guarantees that dataTable() is not null and that the column still exists.
    if (actionName == pressAction() && isHeader() && isValid()) {
        dataTable()->clickHeader(column_);
    }
}

}  // namespace drevik::components
