#include "components/map/MapMarkers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace drevik::map {

namespace {

using Cluster = std::vector<std::size_t>;

bool withinDistance(const MapPoint& a, const MapPoint& b, double distance) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy <= distance * distance;
}

MapMarkers markersOf(const std::vector<MapPoint>& points, const std::vector<Cluster>& clusters) {
    MapMarkers markers;
    for (const auto& cluster : clusters) {
        if (cluster.size() == 1) {
            markers.points.push_back(points[cluster.front()]);
            continue;
        }
        std::vector<MapPoint> members;
        members.reserve(cluster.size());
        for (const auto index : cluster) {
            members.push_back(points[index]);
        }
        markers.groups.push_back(MapPointGroup::of(std::move(members)));
    }
    return markers;
}

std::vector<Cluster> clustersByWalk(const std::vector<MapPoint>& points, double distance) {
    std::vector<bool> visited(points.size(), false);
    std::vector<Cluster> clusters;
    for (std::size_t start = 0; start < points.size(); ++start) {
        if (visited[start]) {
            continue;
        }
        Cluster cluster{start};
        visited[start] = true;
        for (std::size_t walked = 0; walked < cluster.size(); ++walked) {
            const auto& member = points[cluster[walked]];
            for (std::size_t other = 0; other < points.size(); ++other) {
                if (!visited[other] && withinDistance(member, points[other], distance)) {
                    cluster.push_back(other);
                    visited[other] = true;
                }
            }
        }
        clusters.push_back(std::move(cluster));
    }
    return clusters;
}

// Points bucketed into square cells a little wider than the grouping distance: two points within
// the distance then always lie in the same or in neighbouring cells, even after rounding. Visited
// points are taken out of their cell so that no point is looked at again once grouped.
class PointGrid {
public:
    PointGrid(const std::vector<MapPoint>& points, double distance)
        : cellSize_(distance * (1.0 + 1e-6)),
          slotOf_(points.size(), kNotInGrid),
          cellKeyOf_(points.size(), 0) {
        std::vector<std::pair<std::uint64_t, std::size_t>> keyed;
        keyed.reserve(points.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (std::isfinite(points[i].x) && std::isfinite(points[i].y)) {
                keyed.emplace_back(key(cellOf(points[i].x), cellOf(points[i].y)), i);
            }
        }
        std::sort(keyed.begin(), keyed.end());
        slots_.reserve(keyed.size());
        cells_.reserve(keyed.size());
        for (const auto& [cellKey, index] : keyed) {
            auto cell = cells_.try_emplace(cellKey, Cell{slots_.size(), slots_.size()}).first;
            slotOf_[index] = slots_.size();
            cellKeyOf_[index] = cellKey;
            slots_.push_back(index);
            ++cell->second.liveEnd;
        }
    }

    void remove(std::size_t index) {
        const auto slot = slotOf_[index];
        if (slot == kNotInGrid) {
            return;
        }
        auto& cell = cells_.at(cellKeyOf_[index]);
        const auto last = --cell.liveEnd;
        std::swap(slots_[slot], slots_[last]);
        slotOf_[slots_[slot]] = slot;
        slotOf_[index] = kNotInGrid;
    }

    // The points still in the grid in the 3 by 3 cells around (x, y).
    template <typename Visit>
    void forEachNear(const MapPoint& point, Visit&& visit) const {
        if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
            return;
        }
        const auto cx = cellOf(point.x);
        const auto cy = cellOf(point.y);
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const auto found = cells_.find(key(cx + dx, cy + dy));
                if (found == cells_.end()) {
                    continue;
                }
                for (auto slot = found->second.start; slot < found->second.liveEnd; ++slot) {
                    visit(slots_[slot]);
                }
            }
        }
    }

private:
    struct Cell {
        std::size_t start;
        std::size_t liveEnd;
    };

    static constexpr std::size_t kNotInGrid = static_cast<std::size_t>(-1);
    // Far-away coordinates share the outermost cells; that only costs speed, never a neighbour.
    static constexpr double kCellLimit = 1e8;

    std::int64_t cellOf(double coordinate) const {
        const double cell = std::floor(coordinate / cellSize_);
        return static_cast<std::int64_t>(std::clamp(cell, -kCellLimit, kCellLimit));
    }

    static std::uint64_t key(std::int64_t cx, std::int64_t cy) {
        const auto offset = static_cast<std::int64_t>(kCellLimit) + 2;
        return (static_cast<std::uint64_t>(cx + offset) << 32) ^
               static_cast<std::uint64_t>(cy + offset);
    }

    double cellSize_;
    std::vector<std::size_t> slots_;
    std::vector<std::size_t> slotOf_;
    std::vector<std::uint64_t> cellKeyOf_;
    std::unordered_map<std::uint64_t, Cell> cells_;
};

std::vector<Cluster> clustersByGrid(const std::vector<MapPoint>& points, double distance) {
    PointGrid grid(points, distance);
    std::vector<bool> visited(points.size(), false);
    std::vector<Cluster> clusters;
    std::vector<std::size_t> near;
    for (std::size_t start = 0; start < points.size(); ++start) {
        if (visited[start]) {
            continue;
        }
        Cluster cluster{start};
        visited[start] = true;
        grid.remove(start);
        for (std::size_t walked = 0; walked < cluster.size(); ++walked) {
            const auto& member = points[cluster[walked]];
            near.clear();
            grid.forEachNear(member, [&](std::size_t other) {
                if (withinDistance(member, points[other], distance)) {
                    near.push_back(other);
                }
            });
            // The walk appends a member's neighbours in list order.
            std::sort(near.begin(), near.end());
            for (const auto other : near) {
                cluster.push_back(other);
                visited[other] = true;
                grid.remove(other);
            }
        }
        clusters.push_back(std::move(cluster));
    }
    return clusters;
}

}  // namespace

MapMarkers MapMarkers::group(const std::vector<MapPoint>& points, double distance) {
    if (!(distance > 0.0) || !std::isfinite(distance)) {
        return groupByWalk(points, distance);
    }
    return markersOf(points, clustersByGrid(points, distance));
}

MapMarkers MapMarkers::groupByWalk(const std::vector<MapPoint>& points, double distance) {
    return markersOf(points, clustersByWalk(points, distance));
}

}  // namespace drevik::map
