#pragma once

#include <QString>

#include "components/map/MapNode.h"

namespace drevik::map {

// A node placed in the marker layer's pixels.
struct MapPoint {
    MapNode node;
    double x = 0.0;
    double y = 0.0;
    QString label;
};

}  // namespace drevik::map
