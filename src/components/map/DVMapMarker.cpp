/*
 * Rebuilds the marker layer for each new node list or view matrix: nodes become pixel positions,
 * are grouped by distance, and get one child item per group or placeable single point. displays_
 * lists the current children.
 */
#include "components/map/DVMapMarker.h"

#include <cmath>

#include "components/map/MapPointDisplay.h"
#include "components/map/MarkerPlacement.h"

namespace drevik::map {

DVMapMarker::DVMapMarker(MapAttributes attributes, double mapWidth, double mapHeight,
                         QGraphicsItem* parent)
    : QGraphicsItem(parent), attributes_(attributes), mapWidth_(mapWidth), mapHeight_(mapHeight) {
    // The children paint themselves; without this flag the empty paint would still be called.
    setFlag(ItemHasNoContents);
}

void DVMapMarker::setNodes(std::vector<MapNode> nodes, const QTransform& transformation) {
    nodes_ = std::move(nodes);
    relayout(transformation);
}

void DVMapMarker::relayout(const QTransform& transformation) {
    for (auto* display : displays_) {
        // Deleting an item also takes it out of its parent and scene, so no stale marker stays on
        // screen.
        delete display;
    }
    displays_.clear();
    markers_ =
        MapMarkers::group(placeNodes(nodes_, attributes_, transformation, mapWidth_, mapHeight_));
    displays_.reserve(markers_.groups.size() + markers_.points.size());
    for (const auto& group : markers_.groups) {
        displays_.push_back(new MapPointDisplay(group, this));
    }
    for (const auto& point : markers_.points) {
        // A node without a usable position (a latitude of ±90, say) has no place on screen.
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            continue;
        }
        displays_.push_back(new MapPointDisplay(point, this));
    }
}

}  // namespace drevik::map
