#pragma once

#include <QHeaderView>
#include <QList>
#include <QPointer>

#include <optional>

namespace drevik::components {

// The header row of a DVDataTable: shaded, underlined column names, the sort arrow on the sort
// column, and controls in place of names where the owner gave controls. Every section reacts to a
// click; with keyboard focus, Left and Right move between sections, Space or Enter sorts and Down
// returns to the rows.
class DVDataTableHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit DVDataTableHeader(QWidget* parent = nullptr);

    void setSortState(std::optional<int> column, bool ascending);
    // Controls drawn in place of the sections' names (null where the name is text). Takes
    // ownership.
    void setSectionWidgets(const QList<QWidget*>& widgets);

    int focusedSection() const { return focusedSection_; }
    void setFocusedSection(int section);
    QString sectionText(int section) const;

    QSize sizeHint() const override;

    static constexpr int kPadding = 8;

signals:
    // Down was pressed: the keyboard goes back to the rows.
    void leaveDownward();

public:
    static constexpr int kArrowSize = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSectionWidgets();
    QFont headerFont() const;

    std::optional<int> sortColumn_;
    bool ascending_ = true;
    QList<QPointer<QWidget>> sectionWidgets_;
    int focusedSection_ = 0;
};

}  // namespace drevik::components
