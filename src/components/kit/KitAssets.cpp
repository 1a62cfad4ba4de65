/*
 * Names the compiled-in SVG pictures and rasterises them for a given logical size and pixel ratio.
 * render() suits small, repeated pictures: it can recolour them and keeps the results in the
 * pixmap cache. renderCovering() fills an area with a cropped picture and returns an uncached
 * QImage, which unlike a pixmap may be painted outside the GUI thread.
 */
#include "components/kit/KitAssets.h"

#include <QPainter>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace drevik::components {

QString KitAssets::logo() {
    return QStringLiteral(":/drevik/assets/drevik_logo.svg");
}

QString KitAssets::logoWhiteOnDark() {
    return QStringLiteral(":/drevik/assets/drevik_logo_white_on_dark.svg");
}

QString KitAssets::background() {
    return QStringLiteral(":/drevik/assets/drevik_background.svg");
}

QString KitAssets::iconBulb() {
    return QStringLiteral(":/drevik/assets/icons/icon_bulb.svg");
}

QString KitAssets::iconGhost() {
    return QStringLiteral(":/drevik/assets/icons/icon_ghost.svg");
}

QString KitAssets::iconPlatform() {
    return QStringLiteral(":/drevik/assets/icons/icon_platform.svg");
}

QString KitAssets::iconTunnels() {
    return QStringLiteral(":/drevik/assets/icons/icon_tunnels.svg");
}

QString KitAssets::iconGateway() {
    return QStringLiteral(":/drevik/assets/icons/icon_gateway.svg");
}

QString KitAssets::iconLogs() {
    return QStringLiteral(":/drevik/assets/icons/icon_logs.svg");
}

// The cache key holds everything that changes the pixels, so one icon in two tints or at two pixel
// ratios takes separate entries. Any new parameter that affects the drawing must join the key, or
// callers would get each other's pictures.
QPixmap KitAssets::render(const QString& path, QSize size, qreal devicePixelRatio,
                          std::optional<QColor> tint) {
    // Side-bar entries draw their icon at every paint and two top bars show the same logo: each
    // picture is drawn once.
    const QString key = QStringLiteral("drevik-asset:%1:%2x%3@%4:%5")
                            .arg(path)
                            .arg(size.width())
                            .arg(size.height())
                            .arg(devicePixelRatio)
                            .arg(tint ? tint->name(QColor::HexArgb) : QString());
    QPixmap image;
    if (QPixmapCache::find(key, &image)) {
        return image;
    }
    QSvgRenderer renderer(path);
    // A failed or empty request returns before the cache insert, so it is tried afresh on the next
    // call.
    if (!renderer.isValid() || size.isEmpty()) {
        return {};
    }
    // The pixmap is allocated in device pixels but painted in logical ones: 24 × 24 at ratio 2
    // gives 48 × 48 pixels, while the drawing rectangles below stay 24 × 24.
    image = QPixmap(size * devicePixelRatio);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    if (tint) {
        // SourceIn takes the colour from the fill and multiplies its opacity by what is already
        // painted, so transparent areas stay transparent and smoothed edges stay smooth.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size)), *tint);
    }
    // Painting must be over before the pixmap's data is shared with the cache and the caller.
    painter.end();
    QPixmapCache::insert(key, image);
    return image;
}

QImage KitAssets::renderCovering(const QString& path, QSize area, qreal devicePixelRatio) {
    QSvgRenderer renderer(path);
    if (!renderer.isValid() || area.isEmpty()) {
        return {};
    }
    const QSizeF natural = renderer.defaultSize();
    // The larger ratio makes both sides reach the area's edges. A 100 × 50 picture in 200 × 200
    // has ratios 2 and 4, so it is drawn at 400 × 200 from x = -100, losing 100 on each side.
    const qreal scale = qMax(area.width() / natural.width(), area.height() / natural.height());
    const QSizeF drawn = natural * scale;
    // Opaque, as the window's own pixels: drawn onto it later, it is copied, not blended.
    QImage image(area * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // When the picture is too tall, y turns negative and only its top is cut off.
    const QPointF origin((area.width() - drawn.width()) / 2, area.height() - drawn.height());
    renderer.render(&painter, QRectF(origin, drawn));
    return image;
}

}  // namespace drevik::components
