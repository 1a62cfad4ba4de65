#pragma once

#include <vector>

#include "components/map/MapPoint.h"
#include "components/map/MapPointGroup.h"

namespace drevik::map {

// The markers of one drawing of the layer: points within `groupingDistance` pixels of each other,
// directly or through a chain of such points, share a group; the rest stay single.
struct MapMarkers {
    static constexpr double groupingDistance = 17.0;

    std::vector<MapPointGroup> groups;
    std::vector<MapPoint> points;

    // Groups with a spatial grid, so that the cost stays near linear in the number of points.
    // The points are taken by value so that a caller done with them can move them in.
    static MapMarkers group(std::vector<MapPoint> points, double distance = groupingDistance);

    // The same grouping as a plain walk over every pair: the reference the grid must match.
    static MapMarkers groupByWalk(std::vector<MapPoint> points, double distance = groupingDistance);
};

}  // namespace drevik::map
