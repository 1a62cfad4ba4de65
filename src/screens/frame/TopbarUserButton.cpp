/*
 * Draws and drives a pill-shaped button with a person icon and a name. The event handlers keep two
 * flags, hover and keyboard focus, and ask for a repaint; paintEvent reads them with the pressed
 * state to choose the fill and the focus ring. The size hint and the painting use the same
 * padding, icon and gap constants, so a change to one of these moves both.
 */
#include "screens/frame/TopbarUserButton.h"

#include <QFocusEvent>
#include <QFontMetrics>

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "components/kit/DVIcon.h"
#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/kit/KitSetup.h"

namespace drevik::screens {

namespace {
constexpr int kButtonSidePadding = 16;
constexpr int kButtonIconSize = 20;
constexpr int kButtonGap = 8;
constexpr int kTextSize = 14;
// A long name is cut rather than pushing the logo away.
constexpr int kMaxTextWidth = 220;
}  // namespace

using components::KitFonts;

TopbarUserButton::TopbarUserButton(QWidget* parent) : QAbstractButton(parent) {
    components::ensureKitReady();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    // Fixed both ways, so a layout keeps the button at its size hint and does not stretch it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TopbarUserButton::sizeHint() const {
    const QFontMetrics metrics(KitFonts::text(kTextSize, QFont::DemiBold));
    const int textWidth = std::min(metrics.horizontalAdvance(text()), kMaxTextWidth);
    // A name 100 pixels wide gives 16 + 20 + 8 + 100 + 16 = 160; one of 300 counts as 220 and
    // gives 280.
    return {kButtonSidePadding + kButtonIconSize + kButtonGap + textWidth + kButtonSidePadding,
            kHeight};
}

QSize TopbarUserButton::minimumSizeHint() const {
    return sizeHint();
}

void TopbarUserButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A one-pixel pen is centred on its path, so the half-pixel inset keeps the outline inside the
    // widget and on whole pixels. At height 40 the box is 39 high and the radius 19.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = box.height() / 2;
    QPainterPath shape;
    shape.addRoundedRect(box, radius, radius);
    if (hovered_ || isDown()) {
        painter.fillPath(shape, components::colours::withAlpha(components::colours::white,
                                                               isDown() ? 0x33 : 0x1A));
    }
    painter.strokePath(shape, QPen(components::colours::white, 1));
    if (keyboardFocus_) {
        QPainterPath ring;
        // The radius shrinks by the same 2.5 as the box, here from 19.5 to 17, so the ring stays
        // parallel to the outline.
        ring.addRoundedRect(box.adjusted(2.5, 2.5, -2.5, -2.5), radius - 2.5, radius - 2.5);
        painter.strokePath(ring, QPen(components::colours::cyan, 2));
    }

    const qreal iconTop = (height() - kButtonIconSize) / 2.0;
    components::DVIcon(components::MaterialIcon::person, kButtonIconSize,
                       components::colours::white)
        .paint(painter, QRectF(kButtonSidePadding, iconTop, kButtonIconSize, kButtonIconSize));
    const QFont font = KitFonts::text(kTextSize, QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(components::colours::white);
    const int textLeft = kButtonSidePadding + kButtonIconSize + kButtonGap;
    // What the size hint left for the name: at width 280 this is 280 - 44 - 16 = 220, and a longer
    // name ends in an ellipsis.
    const QRect textBox(textLeft, 0, width() - textLeft - kButtonSidePadding, height());
    painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(font).elidedText(text(), Qt::ElideRight, textBox.width()));
}

void TopbarUserButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TopbarUserButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TopbarUserButton::keyPressEvent(QKeyEvent* event) {
    // Enter opens the menu as Space does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void TopbarUserButton::focusInEvent(QFocusEvent* event) {
    // The ring is for focus that came by Tab, Shift+Tab or a shortcut; a mouse click also gives
    // focus but leaves the flag false.
    keyboardFocus_ = event->reason() == Qt::TabFocusReason ||
                     event->reason() == Qt::BacktabFocusReason ||
                     event->reason() == Qt::ShortcutFocusReason;
    update();
    QAbstractButton::focusInEvent(event);
}

void TopbarUserButton::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    update();
    QAbstractButton::focusOutEvent(event);
}

}  // namespace drevik::screens
