#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <QPair>

namespace drevik::components {

class DVDataTable;
class DVDataTableView;

// The rows of a DVDataTable as screen readers meet them: a table whose children are the column
// names and then the cells, row by row, each cell holding the control it shows, if any. The
// toolkit's own table leaves such controls out.
class DVDataTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit DVDataTableAccessible(DVDataTableView* view);
    ~DVDataTableAccessible() override;

    // The view's own name, else the one its DVDataTable was given: screens name the table, not
    // its inner view.
    QString text(QAccessible::Text t) const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    DVDataTable* table() const;
    // The cell at a place on screen, -1 being the column names.
    QAccessibleInterface* cell(int position, int column) const;
    void forgetValueCells();

    // Cells that show values are made when first asked for and kept until the rows change.
    mutable QHash<QPair<int, int>, QAccessible::Id> valueCells_;
};

}  // namespace drevik::components
