#pragma once

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QPointer>

namespace drevik::components {

class DVDataTable;
class DVDataTableCellBox;

// One cell of a DVDataTable, or one column's name, as screen readers meet it. A cell with a
// control is its holder and has the control as its only child; it moves with its row when the
// table is sorted. A cell with a value is a place on screen and reads whatever is shown there. A
// column's name tells whether and which way the table is sorted by it; pressing it sorts.
class DVDataTableCellAccessible : public QAccessibleInterface,
                                  public QAccessibleTableCellInterface,
                                  public QAccessibleActionInterface {
public:
    // `position` is the row on screen, -1 for the column names.
    DVDataTableCellAccessible(DVDataTable* table, int position, int column);
    explicit DVDataTableCellAccessible(DVDataTableCellBox* box);

    DVDataTable* dataTable() const;
    int position() const;
    bool isHeader() const;

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    bool isSelected() const override { return false; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return position(); }
    QAccessibleInterface* table() const override { return parent(); }

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QAccessibleInterface* content() const;

    QPointer<DVDataTable> table_;
    QPointer<DVDataTableCellBox> box_;
    bool holdsControl_;
    int position_;
    int column_;
};

}  // namespace drevik::components
