#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <optional>

namespace drevik::components {

// The pictures compiled into the kit, by resource path.
struct KitAssets {
    // The logo for light backgrounds (the landing screens), 350 × 100.
    static QString logo();
    // The logo for the dark top bar, 139 wide.
    static QString logoWhiteOnDark();
    // The landing screens' background, drawn covering the window and anchored at the bottom.
    static QString background();
    // The side-bar icons, single-coloured so they can take the entry's colour.
    static QString iconBulb();
    static QString iconGhost();
    static QString iconPlatform();
    static QString iconTunnels();
    static QString iconGateway();
    // The audit logs' entry at the bottom of the side bar.
    static QString iconLogs();

    // Renders a picture at `size` (logical pixels) for a screen of `devicePixelRatio`; with a
    // tint, every painted pixel takes that colour and keeps its opacity. A null pixmap when the
    // picture cannot be read. Kept in the pixmap cache: for the UI thread only.
    static QPixmap render(const QString& path, QSize size, qreal devicePixelRatio = 1.0,
                          std::optional<QColor> tint = std::nullopt);

    // Renders a picture so that it covers `area`, anchored at the bottom centre, cropping what
    // does not fit. Safe on any thread: a large picture is drawn away from the UI thread.
    static QImage renderCovering(const QString& path, QSize area, qreal devicePixelRatio = 1.0);
};

}  // namespace drevik::components
