#pragma once

#include <string_view>

namespace drevik::map {

// A point on the earth in decimal degrees.
struct LatLong {
    double latitude = 0.0;
    double longitude = 0.0;

    // Reads the "longitude,latitude" form of the map's bounds; throws MapFormatError when either
    // number is missing or unreadable.
    static LatLong fromLongitudeLatitude(std::string_view text);

    friend bool operator==(const LatLong&, const LatLong&) = default;
};

}  // namespace drevik::map
