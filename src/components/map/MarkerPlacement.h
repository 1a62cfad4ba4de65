#pragma once

#include <QTransform>
#include <vector>

#include "components/map/MapAttributes.h"
#include "components/map/MapNode.h"
#include "components/map/MapPoint.h"

namespace drevik::map {

// Each node, in list order, projected onto a `width` by `height` map and carried through the
// view's zoom-and-pan transformation into the marker layer's pixels.
std::vector<MapPoint> placeNodes(const std::vector<MapNode>& nodes, const MapAttributes& attributes,
                                 const QTransform& transformation, double width, double height);

}  // namespace drevik::map
