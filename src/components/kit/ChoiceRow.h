#pragma once

#include "components/kit/HoverContainer.h"

namespace drevik::components {

// One entry of a choice list: a HoverContainer that can be clicked, or reached with Tab or the
// arrow keys and chosen with Enter or Space. It keeps the entry's index in the full list.
class ChoiceRow : public HoverContainer {
    Q_OBJECT

public:
    ChoiceRow(QWidget* content, int index, bool selected, QWidget* parent = nullptr);

    int index() const { return index_; }
    bool isSelectedEntry() const { return selected_; }
    // Chooses the entry, as a click does.
    void choose();

signals:
    void chosen(int index);
    // Up (-1) or Down (+1) was pressed on this row.
    void stepRequested(int delta);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool wantsShade() const override;

private:
    int index_;
    bool selected_;
    bool pressed_ = false;
};

}  // namespace drevik::components
