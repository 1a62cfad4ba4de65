/*
 * Measures and paints the caption pill of a marker. pillRect derives the rectangle from the text's
 * width and the marker's box; paintedRect and paint both start from it, so bounds and drawing
 * agree. Empty text yields an empty rectangle and nothing is painted.
 */
#include "components/map/MarkerLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "components/map/MapColours.h"

namespace drevik::map {

namespace {

constexpr double kPadding = 5.0;
constexpr double kRadius = 10.0;
constexpr double kShadowBlur = 4.0;
constexpr double kShadowSpread = 1.0;
constexpr double kShadowOffset = 3.0;

}  // namespace

// Measuring and painting share this font; if they differed, the pill would no longer fit its text.
QFont Label::font() {
    QFont font(QStringLiteral("Manrope"));
    font.setPixelSize(12);
    font.setWeight(QFont::Medium);
    return font;
}

QRectF Label::pillRect(const QRectF& box) const {
    if (text.isEmpty()) {
        return {};
    }
    const QFontMetricsF metrics(font());
    const double width = metrics.horizontalAdvance(text) + 2 * kPadding;
    const double height = metrics.height();
    const double x = box.left() + left;
    // The pill grows up and to the right from here: for a box from 0 to 15 with left 12 and bottom
    // 10, it starts at x = 12 and its lower edge is at y = 5.
    const double bottomEdge = box.bottom() - bottom;
    return {x, bottomEdge - height, width, height};
}

QRectF Label::paintedRect(const QRectF& box) const {
    const QRectF pill = pillRect(box);
    if (pill.isEmpty()) {
        return {};
    }
    // This must not fall below the shadow's real extent in paint, which is spread 1 plus a largest
    // growth of 2, or the shadow would leave the item's bounds.
    const double reach = kShadowBlur + kShadowSpread;
    return pill.united(pill.translated(0, kShadowOffset).adjusted(-reach, -reach, reach, reach));
}

void Label::paint(QPainter& painter, const QRectF& box) const {
    const QRectF pill = pillRect(box);
    if (pill.isEmpty()) {
        return;
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    // A soft shadow from a few widening, fading pills: grey at 40 % in all, blurred by 4 px.
    const QRectF shadow =
        pill.translated(0, kShadowOffset)
            .adjusted(-kShadowSpread, -kShadowSpread, kShadowSpread, kShadowSpread);
    constexpr int kSteps = 4;
    for (int step = kSteps; step >= 1; --step) {
        // Growth runs 2, 1, 0, -1, widest first, so the overlapping layers add up to a darker
        // middle.
        const double grow = kShadowBlur * step / kSteps - kShadowBlur / 2;
        QColor grey(Qt::gray);
        grey.setAlphaF(0.4 / kSteps);
        painter.setBrush(grey);
        painter.drawRoundedRect(shadow.adjusted(-grow, -grow, grow, grow), kRadius + grow,
                                kRadius + grow);
    }
    painter.setBrush(colours::kLabelBackground);
    painter.drawRoundedRect(pill, kRadius, kRadius);
    painter.setFont(font());
    painter.setPen(colours::kLabelText);
    painter.drawText(pill, Qt::AlignCenter, text);
    painter.restore();
}

}  // namespace drevik::map
