/*
 * Draws a round, icon-only button and handles its keys and focus. The paint code reads hover,
 * press, enabled state and keyboardFocus_ anew each time, so the handlers only change state and
 * ask for a repaint.
 */
#include "components/kit/DVIconButton.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

#include "components/kit/KitColours.h"
#include "components/kit/KitSetup.h"

namespace drevik::components {

DVIconButton::DVIconButton(DVIcon icon, const QString& accessibleName, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
    ensureKitReady();
    setAccessibleName(accessibleName);
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void DVIconButton::setDvIcon(const DVIcon& icon) {
    icon_ = icon;
    updateGeometry();
    update();
}

QSize DVIconButton::sizeHint() const {
    // Leaves room for the shade around the icon: a 22 icon asks for a side of 34, and the circle
    // is then 32 across.
    const int side = icon_.size() + 12;
    return {side, side};
}

void DVIconButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height()) - 2;
    const QRectF circle(rect().center().x() + 0.5 - side / 2, rect().center().y() + 0.5 - side / 2,
                        side, side);
    if (isEnabled() && (underMouse() || isDown())) {
        QPainterPath shade;
        shade.addEllipse(circle);
        painter.fillPath(shade, isDown() ? colours::pressedShade : colours::hoverShade);
    }
    const DVIcon drawn = isEnabled() ? icon_ : icon_.withColour(colours::disabledGrey);
    drawn.paint(painter, rect());
    if (keyboardFocus_ && hasFocus()) {
        painter.setPen(QPen(colours::focusRing, 2));
        painter.drawEllipse(circle.adjusted(1, 1, -1, -1));
    }
}

void DVIconButton::keyPressEvent(QKeyEvent* event) {
    // Return and Enter click on the press itself; a held key clicks once, because its repeats skip
    // this branch.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        !event->isAutoRepeat()) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void DVIconButton::focusInEvent(QFocusEvent* event) {
    // Remembers how the focus came, so that the ring shows after Tab or Shift+Tab but not after a
    // mouse click.
    keyboardFocus_ =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    QAbstractButton::focusInEvent(event);
    update();
}

void DVIconButton::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(event);
    update();
}

}  // namespace drevik::components
