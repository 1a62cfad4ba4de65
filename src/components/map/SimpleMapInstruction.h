#pragma once

#include <QPainterPath>
#include <QString>
#include <vector>

#include "components/map/MapInstruction.h"

namespace drevik::map {

// One country of the map: its name, its lower-case ISO 3166-1 alpha-2 code and its outline.
struct SimpleMapInstruction {
    QString name;
    QString code;
    std::vector<MapInstruction> instructions;

    // The outline on a map drawn `width` by `height`; sub-paths count as holes by the odd-even
    // rule, so a country enclosing another (South Africa around Lesotho) leaves it uncovered.
    QPainterPath path(double width, double height) const;
};

}  // namespace drevik::map
