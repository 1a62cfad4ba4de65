/*
 * Draws a button as a line of bold text, underlined while the mouse is over it or it has the
 * focus. Measuring and painting take their font from the same function, so the size always fits
 * the text drawn.
 */
#include "screens/frame/FooterLink.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>

#include "components/kit/KitFonts.h"
#include "components/kit/KitSetup.h"

namespace drevik::screens {

FooterLink::FooterLink(QColor colour, int pixelSize, QWidget* parent)
    : QAbstractButton(parent), colour_(colour), pixelSize_(pixelSize) {
    components::ensureKitReady();
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont FooterLink::font_() const {
    QFont font = components::KitFonts::text(pixelSize_, QFont::Bold);
    // Hover is tracked in a field, while focus is asked of the widget, whose default focus
    // handling already repaints it.
    font.setUnderline(hovered_ || hasFocus());
    return font;
}

QSize FooterLink::sizeHint() const {
    const QFontMetrics metrics(font_());
    // The extra 2 leaves a pixel free on each side of the centred text.
    return {metrics.horizontalAdvance(text()) + 2, metrics.height() + 2};
}

void FooterLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font_());
    painter.setPen(colour_);
    painter.drawText(rect(), Qt::AlignCenter, text());
}

void FooterLink::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FooterLink::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void FooterLink::keyPressEvent(QKeyEvent* event) {
    // Return and Enter act on the press; other keys go to the base class.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

}  // namespace drevik::screens
