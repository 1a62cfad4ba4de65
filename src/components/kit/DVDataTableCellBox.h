#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace drevik::components {

// Holds the control shown in one cell of a DVDataTable, or in place of a column's name. A body
// cell keeps the cell's padding around its control; a header cell is exactly the control's size,
// placed by the header. Screen readers meet the holder as the cell itself, with the control as
// its child. The parts of the control that take the keyboard are the cell's stops: the table
// moves the keyboard to them with the arrows instead of Tab, so a table stays a single Tab stop.
class DVDataTableCellBox : public QWidget {
    Q_OBJECT

public:
    // `row` is the row in the data (not its place on screen), -1 for the header.
    DVDataTableCellBox(QWidget* content, int row, int column);

    QWidget* content() const { return content_; }
    int row() const { return row_; }
    int column() const { return column_; }
    bool isHeader() const { return row_ < 0; }

    // Puts `content` in place of the current control and returns the old one, still shown, for
    // the caller to remove once the keyboard has left it.
    QWidget* replaceContent(QWidget* content);

    // The parts the keyboard can reach now: enabled, shown, in the order they were laid out.
    QList<QWidget*> stops() const;
    // The parts that take the keyboard, enabled or not.
    QList<QWidget*> allStops() const;
    // A holder about to be removed offers no stops, so the keyboard is not moved into it.
    void retire() { retired_ = true; }

    // Calls each control of the cell by its own name followed by the name of the row it acts on
    // ("Connect, rule Office VPN"); a control with no name of its own by the row's name alone.
    void nameControlsAfter(const QString& rowName);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void adopt(QWidget* content);

    QWidget* content_ = nullptr;
    int row_;
    int column_;
    QList<QPointer<QWidget>> stops_;
    bool retired_ = false;
    // A part has the keyboard, brought by the keyboard: the cell shows the ring a cell with a
    // value shows, since a small control (a link) has no room for a ring of its own.
    bool keyboardInside_ = false;
};

}  // namespace drevik::components
