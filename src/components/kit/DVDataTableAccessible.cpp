/*
 * Presents the table to screen readers as a grid whose top row is the column names. Child indexes,
 * row and column numbers, screen points and the keyboard's place are turned into a position and a
 * column, with -1 as the names' position, and resolved by cell(). That returns the interface of
 * the holder widget where the cell has a control, else a value cell made on demand and kept by id
 * in valueCells_. Those value cells are tied to places rather than rows, so they are dropped on
 * each model change and when the table's interface goes.
 */
#include "components/kit/DVDataTableAccessible.h"

#include <QApplication>

#include "components/kit/DVDataTable.h"
#include "components/kit/DVDataTableCellAccessible.h"
#include "components/kit/DVDataTableCellBox.h"
#include "components/kit/DVDataTableHeader.h"
#include "components/kit/DVDataTableView.h"

namespace drevik::components {

DVDataTableAccessible::DVDataTableAccessible(DVDataTableView* view)
    : QAccessibleWidget(view, QAccessible::Table) {}

DVDataTableAccessible::~DVDataTableAccessible() {
    forgetValueCells();
}

DVDataTable* DVDataTableAccessible::table() const {
    // The cast holds because the constructor takes no other kind of widget.
    return static_cast<DVDataTableView*>(widget())->table();
}

QString DVDataTableAccessible::text(QAccessible::Text t) const {
    const QString own = QAccessibleWidget::text(t);
    if (t == QAccessible::Name && own.isEmpty()) {
        return table()->accessibleName();
    }
    return own;
}

QAccessibleInterface* DVDataTableAccessible::cell(int position, int column) const {
    DVDataTable* grid = table();
    if (position < -1 || position >= grid->rowCount() || column < 0 ||
        column >= grid->columnCount()) {
        return nullptr;
    }
    // A holder comes before the kept value cells and is not stored among them: its interface
    // follows its row when the order changes, while a kept one stays with its place.
    if (DVDataTableCellBox* box = grid->cellBox(position, column)) {
        return QAccessible::queryAccessibleInterface(box);
    }
    const QPair<int, int> key(position, column);
    if (const auto known = valueCells_.constFind(key); known != valueCells_.constEnd()) {
        // The id may outlive its interface in Qt's registry. The lookup then gives null, and a new
        // cell is made below whose id overwrites the stale one.
        if (QAccessibleInterface* cell = QAccessible::accessibleInterface(*known)) {
            return cell;
        }
    }
    auto* made = new DVDataTableCellAccessible(grid, position, column);
    // Registering hands the cell to Qt, which owns it from here. A value cell has no QObject whose
    // end would remove it, so the id has to be kept for forgetValueCells().
    valueCells_.insert(key, QAccessible::registerAccessibleInterface(made));
    return made;
}

// Deletes the interfaces themselves, so a value cell pointer obtained from cell() before this call
// must not be used after it.
void DVDataTableAccessible::forgetValueCells() {
    for (const QAccessible::Id id : std::as_const(valueCells_)) {
        QAccessible::deleteAccessibleInterface(id);
    }
    valueCells_.clear();
}

void DVDataTableAccessible::modelChange(QAccessibleTableModelChangeEvent*) {
    // Rows came, went or moved: a cell made for a place would now read another row.
    forgetValueCells();
}

QAccessibleInterface* DVDataTableAccessible::child(int index) const {
    const int columns = columnCount();
    // Past the last child there is none, not even a column name of a table without rows: a
    // reader asking there gets nothing made up.
    if (index < 0 || columns == 0 || index >= childCount()) {
        return nullptr;
    }
    // With 3 columns, indexes 0 to 2 are the names, and index 7 gives 7 / 3 - 1 = 1 and 7 % 3 = 1:
    // row 1, column 1.
    return cell(index / columns - 1, index % columns);
}

int DVDataTableAccessible::childCount() const {
    const int rows = rowCount();
    const int columns = columnCount();
    // The names count as one more row: 4 rows of 3 columns make 15 children.
    return rows == 0 || columns == 0 ? 0 : (rows + 1) * columns;
}

int DVDataTableAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* cell = dynamic_cast<const DVDataTableCellAccessible*>(child);
    // An invalid cell can have position -2, which the sum below would turn into a meaningless
    // negative index.
    if (!cell || !cell->isValid() || cell->dataTable() != table()) {
        return -1;
    }
    // Reverses child(): row 1, column 1 of 3 columns gives (1 + 1) * 3 + 1 = 7.
    return (cell->position() + 1) * columnCount() + cell->columnIndex();
}

QAccessibleInterface* DVDataTableAccessible::childAt(int x, int y) const {
    DVDataTable* grid = table();
    const QPoint point(x, y);
    const QWidget* names = grid->header()->viewport();
    if (const QPoint at = names->mapFromGlobal(point); names->rect().contains(at)) {
        // Beside the last column logicalIndexAt() gives -1, which cell() answers with null.
        return cell(-1, grid->header()->logicalIndexAt(at.x()));
    }
    const QWidget* rows = grid->view()->viewport();
    if (const QPoint at = rows->mapFromGlobal(point); rows->rect().contains(at)) {
        const QModelIndex index = grid->view()->indexAt(at);
        return index.isValid() ? cell(index.row(), index.column()) : nullptr;
    }
    return nullptr;
}

QAccessibleInterface* DVDataTableAccessible::focusChild() const {
    DVDataTable* grid = table();
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !grid->isAncestorOf(focus)) {
        return nullptr;
    }
    // With the keyboard on the view itself, the current index tells which cell is meant. A control
    // inside a cell has the focus itself and is returned directly at the end.
    if (focus == grid->view()) {
        const QModelIndex current = grid->view()->currentIndex();
        return current.isValid() ? cell(current.row(), current.column()) : nullptr;
    }
    if (focus == grid->header()) {
        return cell(-1, grid->header()->focusedSection());
    }
    // A control in a cell.
    return QAccessible::queryAccessibleInterface(focus);
}

void* DVDataTableAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TableInterface) {
        // The caller casts the void pointer straight back to the table interface, so it must be
        // the address of that base, which is not the address of the whole object.
        return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

QAccessibleInterface* DVDataTableAccessible::cellAt(int row, int column) const {
    // Refuses -1, which cell() would take as the column names: rows of the table interface are
    // data rows.
    return row < 0 ? nullptr : cell(row, column);
}

QString DVDataTableAccessible::columnDescription(int column) const {
    return table()->cellText(-1, column);
}

QString DVDataTableAccessible::rowDescription(int row) const {
    const std::optional<int> naming = table()->rowNameColumn();
    return naming ? table()->cellText(row, *naming) : QString();
}

int DVDataTableAccessible::columnCount() const {
    return table()->columnCount();
}

int DVDataTableAccessible::rowCount() const {
    return table()->rowCount();
}

}  // namespace drevik::components
