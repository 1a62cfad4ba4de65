#pragma once

#include <QPointF>

#include "components/map/LatLong.h"

namespace drevik::map {

struct WorldMap;

// The size and geographic bounds of a Mercator map, and the projection onto it.
struct MapAttributes {
    double mapWidth = 0.0;
    double mapHeight = 0.0;
    LatLong topLeft;
    LatLong bottomRight;

    static MapAttributes of(const WorldMap& map);

    double aspectRatio() const { return mapHeight / mapWidth; }

    // The Mercator ordinate of a latitude in degrees.
    static double mercatorYProject(double latitude);

    // Where the point falls on this map drawn `width` by `height`; not clipped to the map.
    QPointF latLongToPixels(const LatLong& point, double width, double height) const;
};

}  // namespace drevik::map
