#pragma once

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

namespace drevik::components {

class DVDataTable;
class DVDataTableCellBox;

// Moves the keyboard through a DVDataTable. The table is one Tab stop: exactly one of its parts
// takes Tab at a time, the place the keyboard was last (a control in a cell, the rows, or the
// header), so Tab enters where the user left and leaves at once. Inside, the arrows move from
// cell to cell, and between the controls of a cell; Up from the first row reaches the column
// names. A cell whose control takes the keyboard hands it to the control, where Space and Enter
// work it.
class DVDataTableKeyboard : public QObject {
    Q_OBJECT

public:
    // A place in the table: a row on screen (-1 for the header), a column and the control of the
    // cell counted from its first.
    struct Place {
        int position = 0;
        int column = 0;
        int stop = 0;
    };

    explicit DVDataTableKeyboard(DVDataTable* table);

    // Lets the keyboard into the parts of a cell's control that take it.
    void watch(DVDataTableCellBox* box);
    // Where the keyboard is, when it is in the table.
    std::optional<Place> focusedPlace() const;
    // After a fill: the Tab stop follows the new cells, and the keyboard, if it was in the table
    // at `focused`, returns to the same place (or the nearest one left).
    void settle(std::optional<Place> focused);
    // After a sort: a keyboard that is elsewhere comes back into the rows at the top, not at the
    // place its last row was moved to. One in the table stays with what it is on.
    void rowsReordered();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes a place the table's Tab stop; gives it the keyboard too when `focus` is set.
    void place(Place to, bool focus, Qt::FocusReason reason);
    // Makes a place the Tab stop without scrolling the rows to it.
    void placeQuietly(Place to);
    std::optional<Place> currentPlace() const;
    std::optional<Place> placeOf(QObject* part) const;
    bool move(const Place& from, int key);
    void makeTabStop(QWidget* part);
    void followCurrentCell();
    DVDataTableCellBox* boxOf(QObject* part) const;

    DVDataTable* table_;
    QPointer<QWidget> tabStop_;
    bool inHeader_ = false;
    bool placing_ = false;
    Qt::FocusReason lastReason_ = Qt::TabFocusReason;
};

}  // namespace drevik::components
