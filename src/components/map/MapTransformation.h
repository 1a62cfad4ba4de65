#pragma once

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QTransform>

namespace drevik::map {

// The zoom and pan of the map view: a uniform scale and a translation taking map units to the
// view's pixels. Scale stays within 1..75; the map is kept covering the view where it is large
// enough and inside it where it is not. Every change is announced with changed().
class MapTransformation : public QObject {
    Q_OBJECT

public:
    static constexpr double kMinScale = 1.0;
    static constexpr double kMaxScale = 75.0;

    // `contentSize` is the map's natural size in map units.
    explicit MapTransformation(QSizeF contentSize, QObject* parent = nullptr);

    QTransform matrix() const;
    double scale() const { return scale_; }
    QPointF translation() const { return translation_; }

    // Sets scale and translation as given, without limits (the opening view).
    void setScaleAndTranslation(double scale, QPointF translation);

    // The view's size in pixels, against which panning is limited.
    void setViewportSize(QSizeF size);

    // Multiplies the scale by `factor` (then limited) keeping the map point under `anchor` (view
    // pixels) where it is.
    void zoomAbout(QPointF anchor, double factor);

    void panBy(QPointF delta);

signals:
    void changed();

private:
    void apply(double scale, QPointF translation);
    double limitedOffset(double offset, double scaledLength, double viewLength) const;

    QSizeF contentSize_;
    QSizeF viewportSize_;
    double scale_ = 1.0;
    QPointF translation_;
};

}  // namespace drevik::map
