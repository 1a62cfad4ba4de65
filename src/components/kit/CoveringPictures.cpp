/*
 * Keeps drawn pictures as raw pixel files and reads them back instead of drawing again. covering()
 * first asks stored(), and on a miss draws the picture, writes it and prunes old files. Both build
 * the file name from the source's content, the pixel size and the ratio, so those must be computed
 * the same way in each. A failure to read or write costs only another drawing.
 */
#include "components/kit/CoveringPictures.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstring>

#include "components/kit/KitAssets.h"

namespace drevik::components {
namespace {

// Stands at the head of each file; a file with another value is refused, so it has to change
// whenever the layout does.
constexpr char kMagic[] = "drevik-picture-1";
// A resize draws each size it passes through; the start only ever needs the last few.
constexpr int kKept = 3;

QString cacheDirectory(const QString& directory) {
    return directory.isEmpty()
               ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/pictures"
               : directory;
}

// The picture's own bytes name the file, so a changed picture is never read from an old file.
QString fileName(const QString& path, QSize pixels, qreal devicePixelRatio) {
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray digest =
        QCryptographicHash::hash(source.readAll(), QCryptographicHash::Sha256).toHex().left(20);
    return QStringLiteral("%1-%2x%3@%4.raw")
        .arg(QString::fromLatin1(digest))
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(qRound(devicePixelRatio * 100));
}

QImage read(const QString& file, QSize pixels, qreal devicePixelRatio) {
    QFile stored(file);
    if (!stored.open(QIODevice::ReadOnly)) {
        return {};
    }
    QDataStream in(&stored);
    QByteArray magic;
    qint32 width = 0;
    qint32 height = 0;
    in >> magic >> width >> height;
    if (in.status() != QDataStream::Ok || magic != kMagic || QSize(width, height) != pixels) {
        return {};
    }
    // This format takes four bytes a pixel with no padding between lines, so the pixels are one
    // block: 1920x1080 needs 8294400 bytes.
    QImage image(pixels, QImage::Format_RGB32);
    const qint64 bytes = image.sizeInBytes();
    // What follows the header must be exactly the pixels, so a cut or overlong file is refused.
    if (stored.size() - stored.pos() != bytes ||
        stored.read(reinterpret_cast<char*>(image.bits()), bytes) != bytes) {
        return {};
    }
    // The ratio is not in the header, only in the name, and has to be set again.
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

void write(const QString& directory, const QString& name, const QImage& image) {
    if (!QDir().mkpath(directory)) {
        return;
    }
    // The data goes to a temporary file that commit() renames into place, so a reader never meets
    // a half-written picture; a failed write makes commit() fail.
    QSaveFile file(QDir(directory).filePath(name));
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    QDataStream out(&file);
    out << QByteArray(kMagic) << qint32(image.width()) << qint32(image.height());
    file.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
    if (!file.commit()) {
        return;
    }
    const QFileInfoList kept =
        QDir(directory).entryInfoList({QStringLiteral("*.raw")}, QDir::Files, QDir::Time);
    // The list runs from newest to oldest, so everything from the fourth file on is removed,
    // whatever picture it belongs to.
    for (qsizetype i = kKept; i < kept.size(); ++i) {
        QFile::remove(kept[i].filePath());
    }
}

}  // namespace

QImage CoveringPictures::stored(const QString& path, QSize area, qreal devicePixelRatio,
                                const QString& directory) {
    const QSize pixels = area * devicePixelRatio;
    const QString name = fileName(path, pixels, devicePixelRatio);
    if (name.isEmpty() || area.isEmpty()) {
        return {};
    }
    return read(QDir(cacheDirectory(directory)).filePath(name), pixels, devicePixelRatio);
}

QImage CoveringPictures::covering(const QString& path, QSize area, qreal devicePixelRatio,
                                  const QString& directory) {
    if (QImage kept = stored(path, area, devicePixelRatio, directory); !kept.isNull()) {
        return kept;
    }
    QImage drawn = KitAssets::renderCovering(path, area, devicePixelRatio);
    const QString name = fileName(path, area * devicePixelRatio, devicePixelRatio);
    // read() assumes this format. A picture in another one, for example with transparency, is
    // still returned but drawn again each time.
    if (!drawn.isNull() && !name.isEmpty() && drawn.format() == QImage::Format_RGB32) {
        write(cacheDirectory(directory), name, drawn);
    }
    return drawn;
}

}  // namespace drevik::components
