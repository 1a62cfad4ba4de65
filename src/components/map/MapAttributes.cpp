#include "components/map/MapAttributes.h"

#include <cmath>
#include <numbers>

#include "components/map/WorldMap.h"

namespace drevik::map {

namespace {

double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

}  // namespace

MapAttributes MapAttributes::of(const WorldMap& map) {
    return MapAttributes{.mapWidth = map.width,
                         .mapHeight = map.height,
                         .topLeft = map.topLeft,
                         .bottomRight = map.bottomRight};
}

double MapAttributes::mercatorYProject(double latitude) {
    return std::log(std::tan(radians(latitude) / 2.0 + std::numbers::pi / 4.0));
}

QPointF MapAttributes::latLongToPixels(const LatLong& point, double width, double height) const {
    double longitude = point.longitude;
    // The map reaches past the date line on the right (to 190.3°), so points just west of its
    // left edge, such as the far east of Russia, belong at the right end. -180 itself stays put.
    if (longitude < topLeft.longitude && longitude > -180.0) {
        longitude += 360.0;
    }
    const double x = (radians(longitude) - radians(topLeft.longitude)) /
                     (radians(bottomRight.longitude) - radians(topLeft.longitude)) * width;
    const double top = mercatorYProject(topLeft.latitude);
    const double y = (top - mercatorYProject(point.latitude)) /
                     (top - mercatorYProject(bottomRight.latitude)) * height;
    return {x, y};
}

}  // namespace drevik::map
