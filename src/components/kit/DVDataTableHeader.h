#pragma once

#include <QHeaderView>
#include <QList>
#include <QPointer>

#include <optional>

namespace drevik::components {

// The header row of a DVDataTable: shaded, underlined column names, the sort arrow on the sort
// column, and controls in place of names where the owner gave controls. Every section reacts to a
// click; with keyboard focus, Space or Enter sorts by the section the table moved the keyboard to.
class DVDataTableHeader : public QHeaderView {
    Q_OBJECT

public:
    explicit DVDataTableHeader(QWidget* parent = nullptr);

    void setSortState(std::optional<int> column, bool ascending);
    // What screen readers say of the sorted section: its direction.
    void setSortDescriptions(const QString& ascending, const QString& descending);
    QString sortDescription(int section) const;
    // Controls drawn in place of the sections' names (null where the name is text). Takes
    // ownership; returns the previous ones, still shown, for the caller to remove.
    QList<QWidget*> setSectionWidgets(const QList<QWidget*>& widgets);
    QWidget* sectionWidget(int section) const { return sectionWidgets_.value(section); }

    int focusedSection() const { return focusedSection_; }
    void setFocusedSection(int section);
    QString sectionText(int section) const;

    QSize sizeHint() const override;

    static constexpr int kPadding = 8;

    static constexpr int kArrowSize = 12;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    bool viewportEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeSectionWidgets();
    QFont headerFont() const;
    // The width a section leaves its title, beside the sort arrow when it is sorted.
    qreal textRoom(int section) const;

    void announceSortChange(std::optional<int> column) const;

    std::optional<int> sortColumn_;
    bool ascending_ = true;
    QString sortedAscending_ = QStringLiteral("sorted ascending");
    QString sortedDescending_ = QStringLiteral("sorted descending");
    QList<QPointer<QWidget>> sectionWidgets_;
    int focusedSection_ = 0;
};

}  // namespace drevik::components
