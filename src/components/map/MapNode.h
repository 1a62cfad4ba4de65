#pragma once

#include <QHash>
#include <QString>

#include "components/map/LatLong.h"

namespace drevik::map {

// A node to mark on the map: where it is, its caption (the role word such as "Pu1" or "Master",
// or empty) and the identifier handed back when it is tapped.
struct MapNode {
    LatLong position;
    QString label;
    QString id;

    // Nodes at the same place are the same marker position, whatever their labels.
    friend bool operator==(const MapNode& a, const MapNode& b) { return a.position == b.position; }
};

inline size_t qHash(const MapNode& node, size_t seed = 0) {
    return qHashMulti(seed, node.position.latitude, node.position.longitude);
}

}  // namespace drevik::map
