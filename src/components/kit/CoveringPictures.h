#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace drevik::components {

// Pictures drawn covering an area (KitAssets::renderCovering), kept as files in the user's cache
// directory: reading the landing screens' background back costs a tenth of drawing it, and every
// start after the first needs the same one. A file that is missing, unreadable or not what its
// name says is drawn again; the few newest are kept.
class CoveringPictures {
public:
    // Any thread. `directory` is where the files go; empty: the user's cache directory.
    static QImage covering(const QString& path, QSize area, qreal devicePixelRatio,
                           const QString& directory = {});
    // Only what an earlier drawing stored; null when there is none. Reading it back costs about
    // a millisecond, less than drawing a frame twice.
    static QImage stored(const QString& path, QSize area, qreal devicePixelRatio,
                         const QString& directory = {});
};

}  // namespace drevik::components
