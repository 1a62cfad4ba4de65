/*
 * Stores the header and body cells of a table and serves them to the view by role. setContents and
 * setRow work out each cell's sort key while storing it, so a sort can compare keys without
 * preparing the text again. A cell that holds a widget gives no display text, but its text can
 * still be read for sorting and accessibility.
 */
#include "components/kit/DVDataTableModel.h"

namespace drevik::components {

void DVDataTableModel::setContents(QList<Cell> headers, QList<QList<Cell>> rows) {
    for (auto& row : rows) {
        for (Cell& cell : row) {
            // "  Total " gets the key "total", so case and outer spaces do not affect the order.
            cell.sortKey = cell.text.trimmed().toLower();
        }
    }
    const bool sameShape = rows.size() == rows_.size() && headers.size() == headers_.size();
    // Only the numbers of rows and columns are compared. A reset makes views drop their current
    // cell and selection, so a refill of the same size reports changed data instead and the
    // keyboard keeps its place.
    if (!sameShape) {
        beginResetModel();
        headers_ = std::move(headers);
        rows_ = std::move(rows);
        endResetModel();
        return;
    }
    headers_ = std::move(headers);
    rows_ = std::move(rows);
    if (!rows_.isEmpty() && !headers_.isEmpty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    // Without columns the last section would be -1, so it is raised to 0.
    emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
}

// A row number out of range is ignored.
void DVDataTableModel::setRow(int row, QList<Cell> cells) {
    if (row < 0 || row >= rows_.size()) {
        return;
    }
    for (Cell& cell : cells) {
        cell.sortKey = cell.text.trimmed().toLower();
    }
    rows_[row] = std::move(cells);
    if (!headers_.isEmpty()) {
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

// The table is flat: a valid parent is a cell, and cells have no children.
int DVDataTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int DVDataTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(headers_.size());
}

QVariant DVDataTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) {
        return {};
    }
    const auto& row = rows_.at(index.row());
    // A row may be shorter than the header; its missing cells are empty.
    static const Cell kEmpty;
    // With four headers and a row of three cells, column 3 reads kEmpty.
    const Cell& c = index.column() < row.size() ? row.at(index.column()) : kEmpty;
    switch (role) {
        case Qt::DisplayRole:
            // A control draws itself; only values are drawn as text.
            return c.isWidget ? QVariant() : QVariant(c.text);
        case Qt::AccessibleTextRole:
        case SortTextRole:
            return c.text;
        case IsWidgetRole:
            return c.isWidget;
        default:
            return {};
    }
}

QVariant DVDataTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) {
        return {};
    }
    const Cell& header = headers_.at(section);
    switch (role) {
        case Qt::DisplayRole:
            return header.isWidget ? QVariant() : QVariant(header.text);
        case Qt::AccessibleTextRole:
        case SortTextRole:
            return header.text;
        // A narrow column ends its title in an ellipsis; the pointer reads all of it.
        case Qt::ToolTipRole:
            return header.isWidget ? QVariant() : QVariant(header.text);
        case IsWidgetRole:
            return header.isWidget;
        default:
            return {};
    }
}

// Returns a reference into the stored cells, good only until the contents or that row are
// replaced. The fallback is static so that its reference outlives the call.
const QString& DVDataTableModel::sortKey(int row, int column) const {
    static const QString kNone;
    if (row < 0 || row >= rows_.size() || column < 0 || column >= rows_.at(row).size()) {
        return kNone;
    }
    return rows_.at(row).at(column).sortKey;
}

Qt::ItemFlags DVDataTableModel::flags(const QModelIndex& index) const {
    // Cells are enabled, so they can become current, but they are not selectable.
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

}  // namespace drevik::components
