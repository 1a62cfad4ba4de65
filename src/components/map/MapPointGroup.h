#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "components/map/MapPoint.h"

namespace drevik::map {

// Points close enough on screen to share one marker, in grouping order.
struct MapPointGroup {
    std::vector<MapPoint> points;
    double x = 0.0;
    double y = 0.0;
    // The non-empty labels joined by ", ".
    QString names;
    // The number of points, as shown on the marker.
    QString count;

    static MapPointGroup of(std::vector<MapPoint> points);

    QStringList ids() const;
};

double averageValue(const std::vector<double>& values);

}  // namespace drevik::map
