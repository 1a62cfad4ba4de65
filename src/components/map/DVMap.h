#pragma once

#include <QGraphicsView>
#include <QPoint>
#include <QStringList>
#include <memory>
#include <vector>

#include "components/map/MapAttributes.h"
#include "components/map/MapNode.h"
#include "components/map/MapTransformation.h"

class QGestureEvent;
class QNativeGestureEvent;

namespace drevik::map {

class DVMapMarker;
class SimpleMap;
struct WorldMap;

// The world map with the nodes of a route on it. Opens magnified four times with the map point
// (420, 225) at the top-left; the wheel and a pinch zoom about the pointer (1 to 75 times), a drag
// pans. Taps report the marker under the pointer, or else the topmost country there.
class DVMap : public QGraphicsView {
    Q_OBJECT

public:
    static constexpr double kInitialScale = 4.0;
    static constexpr QPointF kInitialTopLeft{420.0, 225.0};

    // The built-in world map.
    explicit DVMap(QWidget* parent = nullptr);
    explicit DVMap(std::shared_ptr<const WorldMap> map, QWidget* parent = nullptr);
    ~DVMap() override;

    void setNodes(std::vector<MapNode> nodes);
    const std::vector<MapNode>& nodes() const;

    MapTransformation& transformation() { return transformation_; }
    const MapAttributes& mapAttributes() const { return attributes_; }
    const DVMapMarker& markerLayer() const { return *markers_; }
    const SimpleMap& simpleMap() const { return *map_; }

    // Where a place on the earth currently appears in the view, in the viewport's pixels.
    QPointF viewportPosition(const LatLong& place) const;

    QSize sizeHint() const override { return {600, 400}; }

signals:
    void pointTapped(const QString& id);
    void groupTapped(const QStringList& ids);
    // `position` is in map units.
    void countryTapped(const QString& code, const QString& name, QPointF position);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void onTransformationChanged();
    void tapAt(QPoint position);
    bool pinch(QGestureEvent* event);
    bool nativeGesture(QNativeGestureEvent* event);

    std::shared_ptr<const WorldMap> world_;
    MapAttributes attributes_;
    MapTransformation transformation_;
    SimpleMap* map_ = nullptr;
    DVMapMarker* markers_ = nullptr;
    QPoint pressPosition_;
    QPoint lastDragPosition_;
    bool pressed_ = false;
    bool dragging_ = false;
};

}  // namespace drevik::map
