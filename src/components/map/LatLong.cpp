/*
 * Splits at the first comma, with longitude in front: "10.5,60" gives latitude 60 and longitude
 * 10.5, the reverse of the field order.
 */
#include "components/map/LatLong.h"

#include "components/map/MapFormatError.h"
#include "components/map/ParseDouble.h"

namespace drevik::map {

LatLong LatLong::fromLongitudeLatitude(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        throw MapFormatError("Invalid double");
    }
    return LatLong{.latitude = parseDouble(text.substr(comma + 1)),
                   .longitude = parseDouble(text.substr(0, comma))};
}

}  // namespace drevik::map
