/*
 * Sorts points into groups and singles by their distance, chains included. The points are first
 * reduced to positions, a breadth-first walk over these yields Clusters, and markersOf then moves
 * the points out in that order. Two walks produce the clusters: one compares all pairs, the other
 * asks PointGrid for nearby candidates only. Both must append indexes in the same order, so a
 * change to one walk needs its match in the other.
 */
#include "components/map/MapMarkers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace drevik::map {

namespace {

struct Position {
    double x;
    double y;
};

// Clusters as one list of point indexes in grouping order, cut at `ends`.
struct Clusters {
    // An order of 0, 2, 1 with ends 2, 3 means the clusters {0, 2} and {1}.
    std::vector<std::uint32_t> order;
    std::vector<std::uint32_t> ends;

    void close() { ends.push_back(static_cast<std::uint32_t>(order.size())); }
};

bool withinDistance(Position a, Position b, double distance) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    // Comparing squares spares the root, and the limit itself counts as within: an offset of (8,
    // 15) gives 64 + 225 = 289 = 17 * 17. A NaN coordinate makes the comparison false, so such a
    // point stays single.
    return dx * dx + dy * dy <= distance * distance;
}

std::vector<Position> positionsOf(const std::vector<MapPoint>& points) {
    std::vector<Position> positions;
    positions.reserve(points.size());
    for (const auto& point : points) {
        positions.push_back({point.x, point.y});
    }
    return positions;
}

// Each index must occur exactly once in clusters.order, because its point is moved from. The first
// pass only counts, so that both lists can be reserved exactly: ends of 2, 3, 6 are sizes 2, 1, 3,
// hence one single and two groups.
MapMarkers markersOf(std::vector<MapPoint> points, const Clusters& clusters) {
    MapMarkers markers;
    std::size_t singles = 0;
    std::uint32_t begin = 0;
    for (const auto end : clusters.ends) {
        singles += (end - begin == 1) ? 1 : 0;
        begin = end;
    }
    markers.points.reserve(singles);
    markers.groups.reserve(clusters.ends.size() - singles);
    begin = 0;
    for (const auto end : clusters.ends) {
        if (end - begin == 1) {
            markers.points.push_back(std::move(points[clusters.order[begin]]));
        } else {
            std::vector<MapPoint> members;
            members.reserve(end - begin);
            for (auto i = begin; i < end; ++i) {
                members.push_back(std::move(points[clusters.order[i]]));
            }
            markers.groups.push_back(MapPointGroup::of(std::move(members)));
        }
        begin = end;
    }
    return markers;
}

Clusters clustersByWalk(const std::vector<Position>& points, double distance) {
    const auto count = static_cast<std::uint32_t>(points.size());
    std::vector<bool> visited(count, false);
    Clusters clusters;
    clusters.order.reserve(count);
    for (std::uint32_t start = 0; start < count; ++start) {
        if (visited[start]) {
            continue;
        }
        const auto first = clusters.order.size();
        clusters.order.push_back(start);
        visited[start] = true;
        // The order list doubles as the queue, so its size is read anew on each turn while the
        // body appends to it. With x at 0, 30, 15 and a distance of 17, point 0 reaches point 2,
        // which reaches point 1: one cluster in the order 0, 2, 1, although its ends are 30 apart.
        for (auto walked = first; walked < clusters.order.size(); ++walked) {
            const auto member = points[clusters.order[walked]];
            for (std::uint32_t other = 0; other < count; ++other) {
                if (!visited[other] && withinDistance(member, points[other], distance)) {
                    clusters.order.push_back(other);
                    // Marking on appending, not when the point is walked later, keeps a second
                    // neighbour from adding it again.
                    visited[other] = true;
                }
            }
        }
        clusters.close();
    }
    return clusters;
}

// Points bucketed into square cells a little wider than the grouping distance: two points within
// the distance then always lie in the same or in neighbouring cells, even after rounding. Visited
// points are taken out of their cell so that no point is looked at again once grouped. The cells
// are a dense table when the points' extent allows it, else a sorted list of the occupied cells.
class PointGrid {
public:
    // The distance must be positive and finite, since cellOf divides by the cell size;
    // MapMarkers::group sends other values to the plain walk.
    PointGrid(const std::vector<Position>& points, double distance)
        : cellSize_(distance * (1.0 + 1e-6)),
          slotOf_(points.size(), kNotInGrid),
          cellOfPoint_(points.size(), 0) {
        std::vector<std::pair<std::int64_t, std::int64_t>> cellXY(points.size());
        std::vector<std::uint32_t> placed;
        placed.reserve(points.size());
        for (std::uint32_t i = 0; i < points.size(); ++i) {
            // A point with a NaN or infinite coordinate has no cell. It stays out of the grid and
            // ends up single, as in the plain walk, where nothing finite is within reach of it.
            if (std::isfinite(points[i].x) && std::isfinite(points[i].y)) {
                cellXY[i] = {cellOf(points[i].x), cellOf(points[i].y)};
                placed.push_back(i);
            }
        }
        if (placed.empty()) {
            return;
        }
        minColumn_ = maxColumn_ = cellXY[placed.front()].first;
        minRow_ = maxRow_ = cellXY[placed.front()].second;
        for (const auto i : placed) {
            minColumn_ = std::min(minColumn_, cellXY[i].first);
            maxColumn_ = std::max(maxColumn_, cellXY[i].first);
            minRow_ = std::min(minRow_, cellXY[i].second);
            maxRow_ = std::max(maxRow_, cellXY[i].second);
        }
        const auto columns = maxColumn_ - minColumn_ + 1;
        const auto rows = maxRow_ - minRow_ + 1;
        const auto limit =
            std::max<std::int64_t>(1024, 4 * static_cast<std::int64_t>(placed.size()));
        // The table may have up to four cells per point, and 1024 in any case. With 300 points the
        // limit is 1200: an extent of 40 by 30 cells is dense, 41 by 30 is sparse.
        dense_ = columns <= limit && rows <= limit && columns * rows <= limit;
        if (dense_) {
            columns_ = columns;
            buildDense(cellXY, placed, static_cast<std::size_t>(columns * rows));
        } else {
            buildSparse(cellXY, placed);
        }
    }

    void remove(std::uint32_t index) {
        const auto slot = slotOf_[index];
        // Covers points that never had a cell as well as those already removed.
        if (slot == kNotInGrid) {
            return;
        }
        auto& cell = cells_[cellOfPoint_[index]];
        const auto last = --cell.liveEnd;
        // Swapping with the last live slot takes constant time: removing 4 from a cell holding 4,
        // 7, 9 leaves 9, 7 live and 4 behind the end. This breaks list order, which is why
        // clustersByGrid sorts what it finds.
        std::swap(slots_[slot], slots_[last]);
        slotOf_[slots_[slot]] = slot;
        // Must follow the line above: when the point is itself the last live one, that line writes
        // its slot back.
        slotOf_[index] = kNotInGrid;
    }

    // The points still in the grid in the 3 by 3 cells around the position.
    template <typename Visit>
    void forEachNear(Position position, Visit&& visit) const {
        if (cells_.empty() || !std::isfinite(position.x) || !std::isfinite(position.y)) {
            return;
        }
        const auto cx = cellOf(position.x);
        const auto cy = cellOf(position.y);
        auto visitCell = [&](const Cell& cell) {
            // visit must not call remove, which would reorder the slots being read here.
            for (auto slot = cell.start; slot < cell.liveEnd; ++slot) {
                visit(slots_[slot]);
            }
        };
        for (std::int64_t column = cx - 1; column <= cx + 1; ++column) {
            if (column < minColumn_ || column > maxColumn_) {
                continue;
            }
            // Clipping to the occupied bounds keeps denseIndex inside the table. At the lowest row
            // only that row and the next remain.
            const auto firstRow = std::max(cy - 1, minRow_);
            const auto lastRow = std::min(cy + 1, maxRow_);
            if (firstRow > lastRow) {
                continue;
            }
            if (dense_) {
                for (auto row = firstRow; row <= lastRow; ++row) {
                    visitCell(cells_[denseIndex(column, row)]);
                }
                continue;
            }
            // Sorted by column, then row: a column's three cells are neighbours in the list.
            const auto last = key(column, lastRow);
            // Empty cells have no key in the sparse list, so the search starts at the first key
            // not below the wanted one and the loop stops after the last.
            auto found = std::lower_bound(keys_.begin(), keys_.end(), key(column, firstRow));
            for (; found != keys_.end() && *found <= last; ++found) {
                visitCell(cells_[static_cast<std::size_t>(found - keys_.begin())]);
            }
        }
    }

private:
    // Live points fill the slots from start up to, but not including, liveEnd; removed ones lie
    // behind it, before the next cell's start.
    struct Cell {
        std::uint32_t start;
        std::uint32_t liveEnd;
    };

    static constexpr std::uint32_t kNotInGrid = ~std::uint32_t{0};
    // Far-away coordinates share the outermost cells; that only costs speed, never a neighbour.
    static constexpr double kCellLimit = 1e8;

    std::int64_t cellOf(double coordinate) const {
        // Rounding down keeps cells equally wide across zero: with a cell size near 17, -5 falls
        // in cell -1 and 5 in cell 0. The clamp comes before the cast because a double outside the
        // integer's range has no defined conversion.
        const double cell = std::floor(coordinate / cellSize_);
        return static_cast<std::int64_t>(std::clamp(cell, -kCellLimit, kCellLimit));
    }

    static std::uint64_t key(std::int64_t column, std::int64_t row) {
        // The offset makes both halves positive, so comparing keys compares columns first and then
        // rows. Column -1, row 0 becomes 100000001 and 100000002; the largest half, 200000002,
        // still fits in 32 bits.
        const auto offset = static_cast<std::int64_t>(kCellLimit) + 2;
        return (static_cast<std::uint64_t>(column + offset) << 32) |
               static_cast<std::uint64_t>(row + offset);
    }

    std::size_t denseIndex(std::int64_t column, std::int64_t row) const {
        // Row by row from the lowest corner: with minimums 3 and 5 and four columns, column 4 of
        // row 6 has index 1 * 4 + 1 = 5.
        return static_cast<std::size_t>((row - minRow_) * columns_ + (column - minColumn_));
    }

    // A counting sort of the points into their cells, keeping list order within each cell.
    void buildDense(const std::vector<std::pair<std::int64_t, std::int64_t>>& cellXY,
                    const std::vector<std::uint32_t>& placed, std::size_t cellCount) {
        cells_.assign(cellCount, Cell{0, 0});
        for (const auto i : placed) {
            const auto cell = denseIndex(cellXY[i].first, cellXY[i].second);
            cellOfPoint_[i] = static_cast<std::uint32_t>(cell);
            ++cells_[cell].liveEnd;
        }
        std::uint32_t start = 0;
        // Until here liveEnd holds each cell's count. Counts of 2, 0, 3 become starts 0, 2, 2, and
        // liveEnd is set back to the start so that the next loop can use it as the write position
        // and leave it at the cell's true end.
        for (auto& cell : cells_) {
            const auto size = cell.liveEnd;
            cell.start = start;
            cell.liveEnd = start;
            start += size;
        }
        slots_.resize(placed.size());
        for (const auto i : placed) {
            auto& cell = cells_[cellOfPoint_[i]];
            slotOf_[i] = cell.liveEnd;
            slots_[cell.liveEnd++] = i;
        }
    }

    void buildSparse(const std::vector<std::pair<std::int64_t, std::int64_t>>& cellXY,
                     const std::vector<std::uint32_t>& placed) {
        std::vector<std::pair<std::uint64_t, std::uint32_t>> keyed;
        keyed.reserve(placed.size());
        for (const auto i : placed) {
            keyed.emplace_back(key(cellXY[i].first, cellXY[i].second), i);
        }
        // Pairs sort by key and then by index, so points of one cell are adjacent and in list
        // order.
        std::sort(keyed.begin(), keyed.end());
        slots_.reserve(keyed.size());
        for (const auto& [cellKey, index] : keyed) {
            // A new key opens a new cell; keys_ and cells_ grow together, so a position in one is
            // valid in the other.
            if (keys_.empty() || keys_.back() != cellKey) {
                keys_.push_back(cellKey);
                cells_.push_back(Cell{.start = static_cast<std::uint32_t>(slots_.size()),
                                      .liveEnd = static_cast<std::uint32_t>(slots_.size())});
            }
            slotOf_[index] = static_cast<std::uint32_t>(slots_.size());
            cellOfPoint_[index] = static_cast<std::uint32_t>(cells_.size() - 1);
            slots_.push_back(index);
            ++cells_.back().liveEnd;
        }
    }

    double cellSize_;
    bool dense_ = false;
    std::int64_t minColumn_ = 0;
    // A maximum below the minimum describes an empty grid.
    std::int64_t maxColumn_ = -1;
    std::int64_t minRow_ = 0;
    std::int64_t maxRow_ = -1;
    std::int64_t columns_ = 0;
    std::vector<std::uint64_t> keys_;
    std::vector<Cell> cells_;
    std::vector<std::uint32_t> slots_;
    // The inverse of slots_ for points still in the grid; remove must keep the two in step.
    std::vector<std::uint32_t> slotOf_;
    std::vector<std::uint32_t> cellOfPoint_;
};

Clusters clustersByGrid(const std::vector<Position>& points, double distance) {
    const auto count = static_cast<std::uint32_t>(points.size());
    PointGrid grid(points, distance);
    Clusters clusters;
    clusters.order.reserve(count);
    std::vector<bool> visited(count, false);
    std::vector<std::uint32_t> near;
    for (std::uint32_t start = 0; start < count; ++start) {
        if (visited[start]) {
            continue;
        }
        const auto first = clusters.order.size();
        clusters.order.push_back(start);
        visited[start] = true;
        // Removal goes along with visited, so forEachNear offers only ungrouped points and the
        // lambda needs no visited test.
        grid.remove(start);
        for (auto walked = first; walked < clusters.order.size(); ++walked) {
            const auto member = points[clusters.order[walked]];
            near.clear();
            grid.forEachNear(member, [&](std::uint32_t other) {
                if (withinDistance(member, points[other], distance)) {
                    near.push_back(other);
                }
            });
            // The walk appends a member's neighbours in list order.
            std::sort(near.begin(), near.end());
            for (const auto other : near) {
                clusters.order.push_back(other);
                visited[other] = true;
                grid.remove(other);
            }
        }
        clusters.close();
    }
    return clusters;
}

}  // namespace

MapMarkers MapMarkers::group(std::vector<MapPoint> points, double distance) {
    // Written as a negation so that NaN is caught too. Zero still groups points at exactly the
    // same place, but gives the grid no cell size, so the walk handles it.
    if (!(distance > 0.0) || !std::isfinite(distance)) {
        return groupByWalk(std::move(points), distance);
    }
    // The positions are copied and the clusters finished before the points are moved away.
    const auto clusters = clustersByGrid(positionsOf(points), distance);
    return markersOf(std::move(points), clusters);
}

MapMarkers MapMarkers::groupByWalk(std::vector<MapPoint> points, double distance) {
    const auto clusters = clustersByWalk(positionsOf(points), distance);
    return markersOf(std::move(points), clusters);
}

}  // namespace drevik::map
