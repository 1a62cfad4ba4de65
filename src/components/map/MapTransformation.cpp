/*
 * Holds the map's zoom and pan and limits how far the map can move. Zooming, panning and resizing
 * go through apply, which limits the translation and passes it to setScaleAndTranslation, where
 * the pair is stored and changed() is emitted.
 */
#include "components/map/MapTransformation.h"

#include <algorithm>
#include <cmath>

namespace drevik::map {

MapTransformation::MapTransformation(QSizeF contentSize, QObject* parent)
    : QObject(parent), contentSize_(contentSize) {}

QTransform MapTransformation::matrix() const {
    return QTransform(scale_, 0, 0, scale_, translation_.x(), translation_.y());
}

void MapTransformation::setScaleAndTranslation(double scale, QPointF translation) {
    // A pan that is already stopped at the limit ends here without a signal.
    if (scale == scale_ && translation == translation_) {
        return;
    }
    scale_ = scale;
    translation_ = translation;
    emit changed();
}

void MapTransformation::setViewportSize(QSizeF size) {
    viewportSize_ = size;
    // The pan limits depend on the view's size, so the current translation has to be limited
    // again.
    apply(scale_, translation_);
}

void MapTransformation::zoomAbout(QPointF anchor, double factor) {
    if (!std::isfinite(factor) || factor <= 0.0 || !std::isfinite(anchor.x()) ||
        !std::isfinite(anchor.y())) {
        return;
    }
    const double scale = std::clamp(scale_ * factor, kMinScale, kMaxScale);
    // The map point is found with the old scale. At scale 2 without translation, anchor 100 lies
    // over map point 50; factor 2 gives scale 4 and translation 100 - 50 * 4 = -100.
    const QPointF mapPoint = (anchor - translation_) / scale_;
    apply(scale, anchor - mapPoint * scale);
}

void MapTransformation::panBy(QPointF delta) {
    if (!std::isfinite(delta.x()) || !std::isfinite(delta.y())) {
        return;
    }
    apply(scale_, translation_ + delta);
}

void MapTransformation::apply(double scale, QPointF translation) {
    const QPointF limited(
        limitedOffset(translation.x(), contentSize_.width() * scale, viewportSize_.width()),
        limitedOffset(translation.y(), contentSize_.height() * scale, viewportSize_.height()));
    setScaleAndTranslation(scale, limited);
}

double MapTransformation::limitedOffset(double offset, double scaledLength,
                                        double viewLength) const {
    // Slack is negative when the map is longer than the view: 800 - 2000 allows offsets from -1200
    // to 0, while 800 - 500 allows 0 to 300.
    const double slack = viewLength - scaledLength;
    return std::clamp(offset, std::min(0.0, slack), std::max(0.0, slack));
}

}  // namespace drevik::map
