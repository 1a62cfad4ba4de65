#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace drevik::components {

// The texts of a DVDataTable: what each cell shows and what it sorts by. Controls in cells live
// in the view; here they are represented by their text.
class DVDataTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The text a cell sorts by (for a control, the text it shows).
    static constexpr int SortTextRole = Qt::UserRole + 1;
    // True for a cell that holds a control.
    static constexpr int IsWidgetRole = Qt::UserRole + 2;

    struct Cell {
        QString text;
        bool isWidget = false;
        // The text as compared when sorting: trimmed and lower-cased, worked out once per fill
        // rather than at every comparison.
        QString sortKey{};
    };

    using QAbstractTableModel::QAbstractTableModel;

    // Replaces the contents. With the same number of rows and columns the cells change in place
    // (a sorted view keeps its order); otherwise the model is reset.
    void setContents(QList<Cell> headers, QList<QList<Cell>> rows);

    // Replaces one row's cells in place.
    void setRow(int row, QList<Cell> cells);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The sort key of a cell; empty for a cell the row lacks.
    const QString& sortKey(int row, int column) const;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QList<Cell> headers_;
    QList<QList<Cell>> rows_;
};

}  // namespace drevik::components
