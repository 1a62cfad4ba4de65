/*
 * Converts nodes into marker points in two steps, from geographic position to map units and from
 * there to layer pixels.
 */
#include "components/map/MarkerPlacement.h"

namespace drevik::map {

std::vector<MapPoint> placeNodes(const std::vector<MapNode>& nodes, const MapAttributes& attributes,
                                 const QTransform& transformation, double width, double height) {
    std::vector<MapPoint> points;
    points.reserve(nodes.size());
    for (const auto& node : nodes) {
        // The width and height must be the map size the transformation was set up for, because its
        // matrix is applied directly to this result.
        const QPointF onMap = attributes.latLongToPixels(node.position, width, height);
        const QPointF onScreen = transformation.map(onMap);
        points.push_back(
            MapPoint{.node = node, .x = onScreen.x(), .y = onScreen.y(), .label = node.label});
    }
    return points;
}

}  // namespace drevik::map
