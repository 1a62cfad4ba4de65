/*
 * Draws and drives a two-state box on top of QAbstractButton, which holds the checked flag. User
 * clicks arrive in nextCheckState(), which flips the flag, repaints and then calls the stored
 * callback. The owner's changes go through setChecked(), which does neither the flip nor the call.
 * The focus handlers decide whether the ring is painted.
 */
#include "components/kit/DVCheckbox.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPainterPath>

#include "components/kit/KitColours.h"
#include "components/kit/KitSetup.h"

namespace drevik::components {
namespace {
constexpr int kBox = 18;
constexpr int kSide = 28;
}  // namespace

DVCheckbox::DVCheckbox(bool checked, std::function<void(bool)> onChanged, QWidget* parent)
    : QAbstractButton(parent), onChanged_(std::move(onChanged)) {
    ensureKitReady();
    // Must come before the initial value: QAbstractButton ignores setChecked() while it is not
    // checkable.
    setCheckable(true);
    QAbstractButton::setChecked(checked);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DVCheckbox::setChecked(bool checked) {
    // Keeps toggled() from being emitted for the owner's own change, so listeners hear only of
    // clicks.
    const QSignalBlocker quiet(this);
    QAbstractButton::setChecked(checked);
    update();
}

void DVCheckbox::setOnChanged(std::function<void(bool)> onChanged) {
    onChanged_ = std::move(onChanged);
}

// QAbstractButton calls this during a click in place of its own toggling.
void DVCheckbox::nextCheckState() {
    // Set and redraw first, then report, so the owner sees the box in its new state.
    QAbstractButton::setChecked(!isChecked());
    // Paints at once, where update() would wait for the event loop and so for the callback to
    // finish.
    repaint();
    if (onChanged_) {
        // Runs a copy, because the callback may call setOnChanged() and replace the stored
        // function while it is running.
        auto callback = onChanged_;
        callback(isChecked());
    }
}

QSize DVCheckbox::sizeHint() const {
    return {kSide, kSide};
}

bool DVCheckbox::hitButton(const QPoint& position) const {
    // The whole 28-pixel square takes clicks, not just the 18-pixel box drawn in it.
    return rect().contains(position);
}

void DVCheckbox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // QRect::center() rounds down: for 28 pixels it gives 13, so 1 is added to reach 14. The box
    // then runs from 5 to 23.
    const QRectF box(rect().center().x() + 1 - kBox / 2.0, rect().center().y() + 1 - kBox / 2.0,
                     kBox, kBox);
    if (isEnabled() && underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours::hoverShade);
        painter.drawEllipse(box.center(), kSide / 2.0, kSide / 2.0);
    }
    QPainterPath square;
    square.addRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
    const QColor edge = isEnabled() ? colours::navy : colours::disabledGrey;
    if (isChecked()) {
        painter.fillPath(square, isEnabled() ? colours::cyan : colours::disabledGrey);
        QPainterPath tick;
        // In a 28-pixel widget the tick goes from (9, 14.5) down to (12.5, 18) and up to (19, 10).
        tick.moveTo(box.left() + 4, box.center().y() + 0.5);
        tick.lineTo(box.left() + 7.5, box.bottom() - 5);
        tick.lineTo(box.right() - 4, box.top() + 5);
        painter.strokePath(tick,
                           QPen(colours::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    } else {
        painter.strokePath(square, QPen(edge, 2));
    }
    if (keyboardFocus_ && hasFocus()) {
        painter.setPen(QPen(colours::focusRing, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(box.adjusted(-3, -3, 3, 3), 4, 4);
    }
}

void DVCheckbox::focusInEvent(QFocusEvent* event) {
    // Only Tab and Shift+Tab bring the ring; focus from a click or from the window becoming active
    // leaves it off.
    keyboardFocus_ =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
    update();
}

void DVCheckbox::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
    update();
}

}  // namespace drevik::components
