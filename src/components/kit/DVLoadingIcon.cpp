/*
 * Draws the sync icon at the angle its SpinnerAnimation reports at paint time; the size is fixed
 * at construction, while the colour may change later.
 */
#include "components/kit/DVLoadingIcon.h"

#include <QPainter>

#include "components/kit/DVIcon.h"
#include "components/kit/KitSetup.h"
#include "components/kit/SpinnerAnimation.h"

namespace drevik::components {

DVLoadingIcon::DVLoadingIcon(int size, QColor colour, QWidget* parent)
    : QWidget(parent), size_(size), colour_(colour) {
    ensureKitReady();
    spinner_ = new SpinnerAnimation(this);
    setFixedSize(size, size);
}

void DVLoadingIcon::setColour(QColor colour) {
    colour_ = colour;
    update();
}

bool DVLoadingIcon::isTurning() const {
    return spinner_->isRunning();
}

QSize DVLoadingIcon::sizeHint() const {
    return {size_, size_};
}

void DVLoadingIcon::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The icon is built afresh from size_ and colour_, so setColour needs only to store the value
    // and ask for a repaint.
    DVIcon(MaterialIcon::sync, size_, colour_).paint(painter, rect(), spinner_->angle());
}

}  // namespace drevik::components
