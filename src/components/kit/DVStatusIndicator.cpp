/*
 * Paints a filled dot or, while loading, a rotating icon in a fixed square. setState keeps the
 * stored state, the spinner and assistive technology in step; paintEvent then picks the drawing
 * from the state.
 */
#include "components/kit/DVStatusIndicator.h"

#include <QAccessible>
#include <QPainter>

#include "components/kit/DVIcon.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitSetup.h"
#include "components/kit/SpinnerAnimation.h"

namespace drevik::components {

DVStatusIndicator::DVStatusIndicator(int size, DVStatusIndicatorState state, QWidget* parent)
    : QWidget(parent), size_(size), state_(state) {
    ensureKitReady();
    spinner_ = new SpinnerAnimation(this);
    // Set directly, because state_ already holds this value and setState would return early.
    spinner_->setWanted(state == DVStatusIndicatorState::loading);
    setFixedSize(size, size);
}

void DVStatusIndicator::setState(DVStatusIndicatorState state) {
    // Setting the same state again causes no repaint and no accessibility event.
    if (state_ == state) {
        return;
    }
    state_ = state;
    spinner_->setWanted(state == DVStatusIndicatorState::loading);
    update();
    QAccessible::State changed;
    // The flags in this event name which states changed, not their new values, so busy is true
    // even when loading ends.
    changed.busy = true;
    changed.checked = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

bool DVStatusIndicator::isTurning() const {
    return spinner_->isRunning();
}

QSize DVStatusIndicator::sizeHint() const {
    return {size_, size_};
}

void DVStatusIndicator::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (state_ == DVStatusIndicatorState::loading) {
        DVIcon(MaterialIcon::sync, size_, colours::navy).paint(painter, rect(), spinner_->angle());
        return;
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(state_ == DVStatusIndicatorState::active ? colours::cyan
                                                              : colours::inactiveDot);
    painter.drawEllipse(QRectF(rect()));
}

}  // namespace drevik::components
