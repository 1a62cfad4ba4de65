/*
 * Runs an endless rotation value and repaints the widget at each step. The constructor,
 * setWanted() and the widget's show and hide events all lead to update(), which starts or stops
 * the animation to fit the current state.
 */
#include "components/kit/SpinnerAnimation.h"

#include <QEvent>

namespace drevik::components {

namespace {
constexpr int kTurnMilliseconds = 2000;
}

SpinnerAnimation::SpinnerAnimation(QWidget* widget) : QObject(widget), widget_(widget) {
    animation_.setStartValue(0.0);
    // The end angle looks the same as the start, so the loop has no visible jump. After 500 ms of
    // a turn the value is -90.
    animation_.setEndValue(-360.0);
    animation_.setDuration(kTurnMilliseconds);
    animation_.setLoopCount(-1);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this] {
        if (widget_) {
            widget_->update();
        }
    });
    widget->installEventFilter(this);
    update();
}

void SpinnerAnimation::setWanted(bool wanted) {
    wanted_ = wanted;
    update();
}

bool SpinnerAnimation::isRunning() const {
    return animation_.state() == QAbstractAnimation::Running;
}

// A stopped spinner reports 0, so the icon rests upright, not at its last angle.
qreal SpinnerAnimation::angle() const {
    return isRunning() ? animation_.currentValue().toReal() : 0.0;
}

bool SpinnerAnimation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        update();
    }
    return QObject::eventFilter(watched, event);
}

void SpinnerAnimation::update() {
    const bool shouldRun = wanted_ && widget_ && widget_->isVisible();
    if (shouldRun && !isRunning()) {
        animation_.start();
    } else if (!shouldRun && isRunning()) {
        animation_.stop();
    }
}

}  // namespace drevik::components
