#include "components/map/MapPointGroup.h"

#include <numeric>

namespace drevik::map {

double averageValue(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

MapPointGroup MapPointGroup::of(std::vector<MapPoint> points) {
    // The same sums in the same order as averageValue, without building the lists of values:
    // regrouping thousands of markers on every zoom step is allocation-bound.
    double sumX = 0.0;
    double sumY = 0.0;
    MapPointGroup group;
    for (const auto& point : points) {
        sumX += point.x;
        sumY += point.y;
        if (!point.label.isEmpty()) {
            if (!group.names.isEmpty()) {
                group.names += QStringLiteral(", ");
            }
            group.names += point.label;
        }
    }
    const auto count = static_cast<double>(points.size());
    group.x = sumX / count;
    group.y = sumY / count;
    group.count = QString::number(points.size());
    group.points = std::move(points);
    return group;
}

QStringList MapPointGroup::ids() const {
    QStringList result;
    for (const auto& point : points) {
        result.push_back(point.node.id);
    }
    return result;
}

}  // namespace drevik::map
