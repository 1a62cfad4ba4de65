#include "components/map/MapPointGroup.h"

#include <numeric>

namespace drevik::map {

double averageValue(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

MapPointGroup MapPointGroup::of(std::vector<MapPoint> points) {
    std::vector<double> xs;
    std::vector<double> ys;
    QStringList labels;
    for (const auto& point : points) {
        xs.push_back(point.x);
        ys.push_back(point.y);
        if (!point.label.isEmpty()) {
            labels.push_back(point.label);
        }
    }
    MapPointGroup group;
    group.x = averageValue(xs);
    group.y = averageValue(ys);
    group.names = labels.join(QStringLiteral(", "));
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
