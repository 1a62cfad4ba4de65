/*
 * Measures the row that paintContent() centres and draws, so both must use the same leading size
 * and gap.
 */
#include "components/kit/DVButtonContent.h"

#include <QFontMetricsF>

namespace drevik::components {

int DVButtonContent::leadingSize() const {
    if (icon) {
        return icon->size();
    }
    // The spinner takes the icon's size: 1.2 times the text size.
    const int pixelSize = font.pixelSize() > 0 ? font.pixelSize() : 0;
    // A 16-pixel font gives qRound(19.2) = 19; a font sized in points reports -1 pixels and gets
    // 25.
    return pixelSize > 0 ? qRound(pixelSize * 1.2) : 25;
}

QSizeF DVButtonContent::size() const {
    if (customIcon) {
        return {qreal(customIcon->size()), qreal(customIcon->size())};
    }
    const QFontMetricsF metrics(font);
    const qreal labelWidth = metrics.horizontalAdvance(label);
    const qreal labelHeight = metrics.height();
    if (!spinner && !icon) {
        return {labelWidth, labelHeight};
    }
    const qreal leading = leadingSize();
    // A 20-pixel icon and a 60-pixel label make 20 + 5 + 60 = 85. An empty label still counts the
    // gap.
    return {leading + kGap + labelWidth, qMax(leading, labelHeight)};
}

}  // namespace drevik::components
