/*
 * Draws one glyph of the icon font, turned if asked. The images made for pixmaps and QIcon go
 * through the same paint() as widgets, so an icon looks alike everywhere.
 */
#include "components/kit/DVIcon.h"

#include <QPainter>

#include "components/kit/KitFonts.h"

namespace drevik::components {

void DVIcon::paint(QPainter& painter, const QRectF& box, qreal degrees) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(KitFonts::icons(size_));
    painter.setPen(colour_);
    const QPointF centre = box.center();
    // With the origin at the centre of the box, the rotation turns the glyph about its own middle.
    painter.translate(centre);
    if (degrees != 0) {
        painter.rotate(degrees);
    }
    // The font's glyphs fill an em square, so a square of the icon's size holds the glyph exactly.
    const QRectF square(-size_ / 2.0, -size_ / 2.0, size_, size_);
    painter.drawText(square, Qt::AlignCenter, glyphText(icon_));
    painter.restore();
}

QPixmap DVIcon::pixmap(qreal devicePixelRatio) const {
    // The image holds size times ratio pixels but is painted in logical units: a 24 icon at ratio
    // 2.0 has 48 pixels across and is still drawn into a 24 square.
    QPixmap image(QSize(size_, size_) * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paint(painter, QRectF(0, 0, size_, size_));
    return image;
}

QIcon DVIcon::toIcon() const {
    QIcon result;
    result.addPixmap(pixmap(1.0));
    result.addPixmap(pixmap(2.0));
    return result;
}

}  // namespace drevik::components
