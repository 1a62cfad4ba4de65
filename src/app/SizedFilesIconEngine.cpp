/*
 * Serves one icon from several square image files, chosen by the size asked for. paint() turns its
 * rectangle into device pixels and calls pixmap(), which takes the file from fileSizeFor() and the
 * final side from actualSize(). Decoded files stay in read_ at their own size, while scaling and
 * the style's look for a mode are worked out again on each call.
 */
#include "app/SizedFilesIconEngine.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace drevik::app {

SizedFilesIconEngine::SizedFilesIconEngine(QMap<int, QString> files) : files_(std::move(files)) {}

// Needs a non-empty map, because lastKey() has nothing to return otherwise; both callers test for
// that first. With files of 16, 32 and 64, a request for 20x24 looks for 24 and gets 32, and one
// for 100x100 gets 64.
int SizedFilesIconEngine::fileSizeFor(const QSize& size) const {
    const int wanted = qMax(size.width(), size.height());
    const auto atLeast = files_.lowerBound(wanted);
    return atLeast != files_.end() ? atLeast.key() : files_.lastKey();
}

QSize SizedFilesIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    if (files_.isEmpty()) {
        return {};
    }
    // Files are only ever shrunk: with 64 as the largest, 100x40 gives 40 and 100x100 gives 64.
    const int side = qMin(fileSizeFor(size), qMin(size.width(), size.height()));
    return {side, side};
}

QPixmap SizedFilesIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    if (files_.isEmpty() || size.isEmpty()) {
        return {};
    }
    const int fileSize = fileSizeFor(size);
    auto found = read_.find(fileSize);
    if (found == read_.end()) {
        // A file that fails to load is kept as a null pixmap, so it is not tried again on later
        // requests.
        found = read_.insert(fileSize, QPixmap(files_.value(fileSize)));
    }
    QPixmap pixmap = *found;
    const QSize fitted = actualSize(size, mode, state);
    if (!pixmap.isNull() && pixmap.size() != fitted) {
        pixmap = pixmap.scaled(fitted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    if (mode != QIcon::Normal && !pixmap.isNull()) {
        // Disabled and selected looks come from the style, as they do for the stock engine.
        QStyleOption option(0);
        option.palette = QGuiApplication::palette();
        pixmap = QApplication::style()->generatedIconPixmap(mode, pixmap, &option);
    }
    return pixmap;
}

void SizedFilesIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                                 QIcon::State state) {
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    QPixmap drawn = pixmap(rect.size() * ratio, mode, state);
    // The pixmap holds device pixels; without the ratio it would be drawn twice too large on a
    // screen of ratio 2.
    drawn.setDevicePixelRatio(ratio);
    const QSize shown = drawn.deviceIndependentSize().toSize();
    painter->drawPixmap(QRect(rect.center() - QPoint(shown.width() / 2, shown.height() / 2), shown),
                        drawn);
}

QIconEngine* SizedFilesIconEngine::clone() const {
    // The copy takes along the pixmaps already read.
    return new SizedFilesIconEngine(*this);
}

QList<QSize> SizedFilesIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (const int side : files_.keys()) {
        sizes.append(QSize(side, side));
    }
    return sizes;
}

QString SizedFilesIconEngine::key() const {
    return QStringLiteral("SizedFilesIconEngine");
}

bool SizedFilesIconEngine::isNull() {
    return files_.isEmpty();
}

}  // namespace drevik::app
