/*
 * Turns mouse and keyboard input on a list entry into two signals: chosen with the entry's index,
 * and stepRequested for the arrow keys. The row does not move the focus or change its selected_
 * flag itself; that is left to whoever listens. Focus also feeds the shade that HoverContainer
 * draws.
 */
#include "components/kit/ChoiceRow.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "components/kit/KitColours.h"

namespace drevik::components {

ChoiceRow::ChoiceRow(QWidget* content, int index, bool selected, QWidget* parent)
    : HoverContainer(content, parent), index_(index), selected_(selected) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Clicks on the entry's own labels count as clicks on the row.
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ChoiceRow::choose() {
    emit chosen(index_);
}

void ChoiceRow::mousePressEvent(QMouseEvent* event) {
    // A press with another button clears the flag, so only a left press can begin a click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ChoiceRow::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the row before letting go cancels the click.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared before the signal goes out, so a slot finds the row at rest.
    pressed_ = false;
    event->accept();
    if (click) {
        choose();
    }
}

void ChoiceRow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            choose();
            return;
        case Qt::Key_Up:
            emit stepRequested(-1);
            return;
        case Qt::Key_Down:
            emit stepRequested(1);
            return;
        default:
            // Other keys, such as Tab and Escape, keep their usual handling.
            HoverContainer::keyPressEvent(event);
    }
}

bool ChoiceRow::wantsShade() const {
    return HoverContainer::wantsShade() || hasFocus();
}

void ChoiceRow::focusInEvent(QFocusEvent* event) {
    HoverContainer::focusInEvent(event);
    // wantsShade() depends on the focus, so the shade has to be worked out again here and on focus
    // out.
    updateShade();
}

void ChoiceRow::focusOutEvent(QFocusEvent* event) {
    HoverContainer::focusOutEvent(event);
    updateShade();
}

void ChoiceRow::paintEvent(QPaintEvent* event) {
    HoverContainer::paintEvent(event);
    if (hasFocus()) {
        // The shade alone is faint; a thin accent bar marks the keyboard's place.
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, 3, height()), colours::cyan);
    }
}

}  // namespace drevik::components
