/*
 * Fades a translucent shade in and out behind a wrapped widget. Enter and leave events set the
 * hover flag and call updateShade(), which moves shadeLevel_ towards 0 or 1; each animation step
 * asks for a repaint, and paintEvent() scales the shade's opacity by that level.
 */
#include "components/kit/HoverContainer.h"

#include <QPainter>
#include <QVBoxLayout>

#include "components/kit/KitColours.h"
#include "components/kit/KitSetup.h"

namespace drevik::components {

HoverContainer::HoverContainer(QWidget* content, QWidget* parent)
    : QWidget(parent), content_(content) {
    ensureKitReady();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAttribute(Qt::WA_Hover);
    shade_.setDuration(50);
    connect(&shade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shadeLevel_ = value.toReal();
        update();
    });
}

void HoverContainer::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    updateShade();
    QWidget::enterEvent(event);
}

void HoverContainer::leaveEvent(QEvent* event) {
    hovered_ = false;
    updateShade();
    QWidget::leaveEvent(event);
}

void HoverContainer::updateShade() {
    const qreal target = wantsShade() ? 1.0 : 0.0;
    shade_.stop();
    // While hidden, the level jumps straight to its target, so no fade is left to play on showing.
    if (!isVisible()) {
        shadeLevel_ = target;
        update();
        return;
    }
    // Starting from the level on screen lets a fade reversed at 0.4 carry on from 0.4 without a
    // jump.
    shade_.setStartValue(shadeLevel_);
    shade_.setEndValue(target);
    shade_.start();
}

void HoverContainer::paintEvent(QPaintEvent*) {
    if (shadeLevel_ <= 0) {
        return;
    }
    QPainter painter(this);
    QColor shade = colours::hoverShade;
    shade.setAlphaF(shade.alphaF() * shadeLevel_);
    painter.fillRect(rect(), shade);
}

}  // namespace drevik::components
