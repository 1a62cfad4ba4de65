/*
 * Keeps a click-through child widget as large as its parent and above its siblings, and strokes a
 * rounded outline in it. The parent must not be null: the constructor filters its events, and its
 * resizes and new children then trigger the resizing and raising.
 */
#include "components/kit/RoundedBorderOverlay.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>

namespace drevik::components {

RoundedBorderOverlay::RoundedBorderOverlay(QColor colour, qreal width, qreal radius,
                                           QWidget* parent)
    : QWidget(parent), colour_(colour), width_(width), radius_(radius) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    parent->installEventFilter(this);
    setGeometry(parent->rect());
    raise();
}

bool RoundedBorderOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget()) {
        if (event->type() == QEvent::Resize) {
            setGeometry(parentWidget()->rect());
        } else if (event->type() == QEvent::ChildAdded) {
            raise();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RoundedBorderOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal half = width_ / 2;
    QPainterPath outline;
    // A pen is centred on its path, so the path moves in by half the width to keep the stroke
    // inside the widget. With a width of 2 it runs 1 pixel from the edge.
    outline.addRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), radius_, radius_);
    painter.strokePath(outline, QPen(colour_, width_));
}

}  // namespace drevik::components
