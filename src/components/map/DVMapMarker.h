#pragma once

#include <QGraphicsItem>
#include <QTransform>
#include <vector>

#include "components/map/MapAttributes.h"
#include "components/map/MapMarkers.h"
#include "components/map/MapNode.h"

namespace drevik::map {

class MapPointDisplay;

// The layer of node markers over the map, in the view's pixels. Every change of the view's
// transformation places and groups the nodes anew: groups first, single points above them.
class DVMapMarker : public QGraphicsItem {
public:
    DVMapMarker(MapAttributes attributes, double mapWidth, double mapHeight,
                QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override { return {}; }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    void setNodes(std::vector<MapNode> nodes, const QTransform& transformation);
    const std::vector<MapNode>& nodes() const { return nodes_; }

    void relayout(const QTransform& transformation);

    const MapMarkers& markers() const { return markers_; }
    const std::vector<MapPointDisplay*>& displays() const { return displays_; }

private:
    MapAttributes attributes_;
    double mapWidth_;
    double mapHeight_;
    std::vector<MapNode> nodes_;
    MapMarkers markers_;
    std::vector<MapPointDisplay*> displays_;
};

}  // namespace drevik::map
