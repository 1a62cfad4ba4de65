// The look of each button type. Kept apart from the behaviour in DVButton.cpp.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "components/kit/DVButton.h"
#include "components/kit/KitColours.h"
#include "components/kit/SpinnerAnimation.h"

namespace drevik::components {
namespace {

QLinearGradient horizontalGradient(const QRectF& box, QColor from, QColor to) {
    // Both ends lie on the top edge, so the colour changes with x alone and is the same at every
    // height.
    QLinearGradient gradient(box.topLeft(), box.topRight());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

}  // namespace

QPainterPath DVButton::shape() const {
    QPainterPath path;
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Cut to half the shorter side, so a large radius gives half-circle ends: in a 120 by 40
    // button the box is 119 by 39, and a radius of 40 becomes 19.5.
    const qreal radius = qMin(cornerRadius(), qMin(box.width(), box.height()) / 2);
    path.addRoundedRect(box, radius, radius);
    return path;
}

void DVButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // There is no default case, so a compiler that checks enum switches can point out a type added
    // without a renderer.
    switch (options_.type) {
        case DVButtonType::primary:
            dvButtonPrimary(painter);
            break;
        case DVButtonType::secondary:
            dvButtonCustom(painter);
            break;
        case DVButtonType::danger:
            dvButtonDanger(painter);
            break;
        case DVButtonType::select:
            dvButtonSelect(painter);
            break;
        case DVButtonType::link:
            dvButtonLink(painter);
            break;
    }
}

void DVButton::dvButtonPrimary(QPainter& painter) const {
    const QBrush fill =
        disabledLook() ? QBrush(colours::disabledGrey)
                       : QBrush(horizontalGradient(rect(), colours::cyan, colours::gradientBlue));
    paintFilled(painter, fill, std::nullopt);
}

void DVButton::dvButtonDanger(QPainter& painter) const {
    const QBrush fill =
        disabledLook()
            ? QBrush(colours::disabledGrey)
            : QBrush(horizontalGradient(rect(), colours::dangerRed, colours::dangerDarkRed));
    paintFilled(painter, fill, std::nullopt);
}

void DVButton::dvButtonCustom(QPainter& painter) const {
    // The disabled look drops the owner's background colour and border together, leaving the same
    // flat grey as the other filled types.
    if (disabledLook()) {
        paintFilled(painter, QBrush(colours::disabledGrey), std::nullopt);
        return;
    }
    // With no background colour, whatever lies behind the button shows through. With no border,
    // DVBorder's own defaults apply; a border of width 0 is what draws none.
    paintFilled(painter, QBrush(options_.backgroundColour.value_or(Qt::transparent)),
                options_.border.value_or(DVBorder{}));
}

// Paints back to front: fill, hover or press tint, border, content, focus ring. The tint goes
// under the border and label so that it doesn't discolour them, and the ring comes last so that
// nothing covers it.
void DVButton::paintFilled(QPainter& painter, const QBrush& fill,
                           std::optional<DVBorder> border) const {
    const QPainterPath outline = shape();
    painter.fillPath(outline, fill);
    // A secondary button counts as light until it takes the disabled grey. This picks the tint and
    // the kind of focus ring.
    const bool onDark = options_.type != DVButtonType::secondary || disabledLook();
    paintStateOverlay(painter, outline, onDark);
    if (border && border->width > 0) {
        // A stroke is centred on its path, so the path moves in by half the width to keep the
        // border inside the widget: a width of 2 puts it 1 pixel in, covering pixels 0 to 2.
        const qreal inset = border->width / 2;
        QPainterPath bordered;
        const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
        const qreal radius = qMin(cornerRadius(), qMin(box.width(), box.height()) / 2);
        bordered.addRoundedRect(box, radius, radius);
        painter.strokePath(bordered, QPen(border->colour, border->width));
    }
    paintContent(painter, rect());
    paintFocusRing(painter, outline, onDark);
}

void DVButton::paintContent(QPainter& painter, const QRectF& box) const {
    // One snapshot serves both measuring and drawing, so the row and what goes in it cannot
    // disagree.
    const DVButtonContent content = renderContent();
    const QSizeF size = content.size();
    // Centred both ways: an 85-pixel row in a 200-pixel box starts at 100 - 42.5 = 57.5.
    const QRectF row(box.center().x() - size.width() / 2, box.center().y() - size.height() / 2,
                     size.width(), size.height());
    // A custom icon ends the drawing here, so a spinner, icon or label set beside it is not drawn.
    if (content.customIcon) {
        content.customIcon->paint(painter, row);
        return;
    }
    qreal x = row.left();
    if (content.spinner || content.icon) {
        const int leading = content.leadingSize();
        const QRectF leadingBox(x, box.center().y() - leading / 2.0, leading, leading);
        // The spinner wins over an icon. When both are set, leadingSize() returns the icon's size,
        // so the label keeps its place. The angle is read at each paint, so the spinner turns only
        // as far as repaints follow it.
        if (content.spinner) {
            DVIcon(MaterialIcon::sync, leading, content.colour)
                .paint(painter, leadingBox, spinner_->angle());
        } else {
            content.icon->paint(painter, leadingBox);
        }
        x += leading + DVButtonContent::kGap;
    }
    painter.setFont(content.font);
    painter.setPen(content.colour);
    // The extra pixel of width leaves room for rounding at the end of the text. The full box
    // height lets AlignVCenter do the vertical placing.
    painter.drawText(QRectF(x, box.top(), row.right() - x + 1, box.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, content.label);
}

void DVButton::dvButtonSelect(QPainter& painter) const {
    // One pixel in on each side, half of the 2-pixel pen used for the outline below. The tint is
    // filled before that outline is stroked, so the edge keeps its own colour.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath outline;
    outline.addRoundedRect(box, 10, 10);
    paintStateOverlay(painter, outline, false);
    painter.strokePath(outline, QPen(colours::disabledGrey, 2));

    const DVTextStyle style = typeTextStyle();
    painter.setFont(style.font());
    // The select style must carry a colour: it is dereferenced here and again for the chevron.
    painter.setPen(*style.colour);
    // The label stops where the chevron starts. In a 200-pixel button the box is 198 wide, leaving
    // 198 - 12 - 32 = 154 for text; a longer label ends in an ellipsis.
    const QRectF textBox = box.adjusted(kSelectPadding, 0, -(kSelectPadding + kSelectChevron), 0);
    painter.drawText(
        textBox, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        painter.fontMetrics().elidedText(options_.label, Qt::ElideRight, int(textBox.width())));
    // A chevron says that a list opens.
    const QRectF chevron(box.right() - kSelectPadding - kSelectChevron, box.top(), kSelectChevron,
                         box.height());
    DVIcon(MaterialIcon::expandMore, kSelectChevron, *style.colour).paint(painter, chevron);
    paintFocusRing(painter, outline, false);
}

void DVButton::dvButtonLink(QPainter& painter) const {
    const QSizeF size = contentSize();
    const QRectF box = rect();
    // The centred position stands unless left or right replaces it. The whole content box moves,
    // so the focus ring drawn from it follows the text.
    qreal x = box.center().x() - size.width() / 2;
    if (options_.textAlignment == DVTextAlignment::left) {
        x = box.left();
    } else if (options_.textAlignment == DVTextAlignment::right) {
        x = box.right() + 1 - size.width();
    }
    const QRectF content(x, box.center().y() - size.height() / 2, size.width(), size.height());
    if (options_.customIcon) {
        options_.customIcon->paint(painter, content);
    } else {
        const DVTextStyle style = typeTextStyle();
        painter.setFont(style.font());
        painter.setPen(*style.colour);
        painter.drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         options_.label);
    }
    if (keyboardFocus_ && hasFocus()) {
        QPainterPath ring;
        // The ring hugs the content and not the widget, which may be far wider than the link's
        // text.
        ring.addRoundedRect(content.adjusted(-3, -2, 3, 2), 4, 4);
        painter.strokePath(ring, QPen(colours::focusRing, 1.5));
    }
}

void DVButton::paintStateOverlay(QPainter& painter, const QPainterPath& shape, bool onDark) const {
    if (!isInteractive()) {
        return;
    }
    // Pressed is tested before hover because a button held down by the mouse is under it as well;
    // only one tint is laid on.
    if (isDown()) {
        painter.fillPath(shape,
                         onDark ? colours::buttonPressedOnDark : colours::buttonPressedShade);
    } else if (underMouse()) {
        painter.fillPath(shape, onDark ? colours::buttonHoverOnDark : colours::buttonHoverShade);
    }
}

void DVButton::paintFocusRing(QPainter& painter, const QPainterPath& shape, bool onDark) const {
    if (!keyboardFocus_ || !hasFocus()) {
        return;
    }
    // On a filled button a white ring just inside the edge; on a light one the accent at the edge.
    if (onDark) {
        // A 2-pixel pen on a path 3 pixels in covers pixels 2 to 4 from the edge, so fill shows on
        // both sides of the ring. The passed shape is not used here.
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        const qreal radius = qMin(cornerRadius(), qMin(box.width(), box.height()) / 2);
        QPainterPath inner;
        inner.addRoundedRect(box, radius, radius);
        painter.strokePath(inner, QPen(colours::focusRingOnDark, 2));
    } else {
        // Follows the caller's outline, so a select button's ring keeps its 10-pixel corners
        // whatever cornerRadius() returns.
        painter.strokePath(shape, QPen(colours::focusRing, 2));
    }
}

}  // namespace drevik::components
