#pragma once

#include <QLayout>
#include <QList>

namespace drevik::screens {

// A tool bar's row in two parts: the leading part on the left and the trailing part on the right
// of one line while both fit, the trailing part on a line of its own below when the bar is too
// narrow, so that no control is cut off in a narrow window. A part narrower than it would like
// there (long totals) wraps, and the line grows to hold it.
class ToolBarRowLayout : public QLayout {
public:
    explicit ToolBarRowLayout(QWidget* parent = nullptr);
    ~ToolBarRowLayout() override;

    // The first item added is the leading part, the second the trailing part.
    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // The parts that are shown, in order.
    QList<QLayoutItem*> shownParts() const;
    // Whether the shown parts fit side by side in `width` (inside the margins).
    bool fitsOnOneLine(int width) const;
    int lineWidth() const;
    // The height a part needs at this width.
    static int partHeight(const QLayoutItem* part, int width);

    QList<QLayoutItem*> items_;
};

}  // namespace drevik::screens
