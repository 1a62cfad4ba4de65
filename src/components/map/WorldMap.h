#pragma once

#include <QString>
#include <string_view>
#include <vector>

#include "components/map/LatLong.h"
#include "components/map/SimpleMapInstruction.h"

namespace drevik::map {

// A decoded outline map: its size in map units, its geographic bounds and its countries in
// drawing order.
struct WorldMap {
    QString name;
    QString source;
    double width = 0.0;
    double height = 0.0;
    LatLong topLeft;
    LatLong bottomRight;
    std::vector<SimpleMapInstruction> countries;

    // Reads the map's JSON form; throws MapFormatError when anything cannot be read.
    static WorldMap decode(std::string_view json);
};

}  // namespace drevik::map
