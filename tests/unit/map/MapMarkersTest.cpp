/*
 * Checks how nodes become markers on the drawn map. placeNodes projects the nodes and applies the
 * view transform, then MapMarkers::group joins points no more than 17 px apart, directly or
 * through a chain, and leaves the others single. groupByWalk is the reference that group is
 * compared with, on awkward values and on random sets. Most grouping tests build their points
 * directly in pixels, so they do not depend on the projection.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "components/map/MapAttributes.h"
#include "components/map/MapMarkers.h"
#include "components/map/MarkerPlacement.h"
#include "components/map/SMapWorld.h"

using namespace drevik::map;

namespace {

// The node keeps a default position, since these tests place points by x and y alone. Nodes with
// equal positions compare equal whatever their label or id, so the tests tell points apart by id.
MapPoint at(double x, double y, const QString& id, const QString& label = {}) {
    return MapPoint{
        .node = MapNode{.position = {}, .label = label, .id = id}, .x = x, .y = y, .label = label};
}

QStringList ids(const std::vector<MapPoint>& points) {
    QStringList result;
    for (const auto& point : points) {
        result.push_back(point.node.id);
    }
    return result;
}

// Groups and single points as comparable text, so two groupings can be compared whole.
std::vector<QStringList> shapeOf(const MapMarkers& markers) {
    // Order is kept as it is, both of the groups and of the ids in them, so two results match only
    // if they also agree in order.
    std::vector<QStringList> shape;
    for (const auto& group : markers.groups) {
        shape.push_back(group.ids());
    }
    // The single points are added even when there are none, so the last entry always stands for
    // them and cannot be taken for a group.
    shape.push_back(ids(markers.points));
    return shape;
}

}  // namespace

TEST(MapMarkerGrouping, ExactlyTheGroupingDistanceGroupsAndJustBeyondDoesNot) {
    struct Case {
        const char* name;
        MapPoint second;
        bool grouped;
    };
    const Case cases[] = {
        {"17 across", at(117.0, 50.0, "b"), true},
        {"17 on a diagonal", at(108.0, 65.0, "b"), true},  // 8-15-17
        {"17.01 across", at(117.01, 50.0, "b"), false},
        {"17.01 down", at(100.0, 67.01, "b"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MapPoint> points{at(100.0, 50.0, "a"), c.second};
        // Both groupings are held to the same expected result. Comparing them only with each other
        // would miss a limit that is wrong in both.
        for (const auto& markers : {MapMarkers::group(points), MapMarkers::groupByWalk(points)}) {
            if (c.grouped) {
                ASSERT_EQ(markers.groups.size(), 1u);
                EXPECT_TRUE(markers.points.empty());
                EXPECT_EQ(markers.groups[0].count, "2");
            } else {
                EXPECT_TRUE(markers.groups.empty());
                EXPECT_EQ(ids(markers.points), QStringList({"a", "b"}));
            }
        }
    }
}

TEST(MapMarkerGrouping, ChainsAreTransitiveAndPlacedAtTheAverage) {
    // A-B and B-C 15 px apart, A-C 30 px: one group of three.
    const auto markers = MapMarkers::group(
        {at(0, 0, "a", "Pu1"), at(30, 0, "c", "Master"), at(15, 0, "b"), at(200, 200, "d")});
    ASSERT_EQ(markers.groups.size(), 1u);
    const auto& group = markers.groups[0];
    // Grouping order: A, then what A reaches (B), then what B reaches (C).
    EXPECT_EQ(group.ids(), QStringList({"a", "b", "c"}));
    // The marker sits at the average of its members: (0 + 15 + 30) / 3 = 15.
    EXPECT_DOUBLE_EQ(group.x, 15.0);
    EXPECT_DOUBLE_EQ(group.y, 0.0);
    EXPECT_EQ(group.count, "3");
    // Point b has no label and is left out of the names, without an empty entry between the
    // commas.
    EXPECT_EQ(group.names, "Pu1, Master");
    EXPECT_EQ(ids(markers.points), QStringList({"d"}));
}

TEST(MapMarkerGrouping, EqualPlacesAlwaysShareAGroupAndUnlabelledGroupsHaveNoNames) {
    const auto markers = MapMarkers::group({at(5, 5, "a"), at(5, 5, "b"), at(5, 5, "c")});
    ASSERT_EQ(markers.groups.size(), 1u);
    EXPECT_EQ(markers.groups[0].ids(), QStringList({"a", "b", "c"}));
    EXPECT_TRUE(markers.groups[0].names.isEmpty());
    EXPECT_TRUE(markers.points.empty());

    // Label and id differ while the position is the same. The nodes must be equal and so must hash
    // alike, or lookups in hashed containers would miss them.
    const MapNode one{.position = {.latitude = 1, .longitude = 2}, .label = "Pu1", .id = "x"};
    const MapNode same{.position = {.latitude = 1, .longitude = 2}, .label = "Slave", .id = "y"};
    EXPECT_EQ(one, same);
    EXPECT_EQ(qHash(one), qHash(same));
}

TEST(MapMarkerGrouping, NothingInNothingOutAndUnplaceablePointsStaySingle) {
    const auto empty = MapMarkers::group({});
    EXPECT_TRUE(empty.groups.empty());
    EXPECT_TRUE(empty.points.empty());

    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A distance that involves NaN never compares as near enough, and infinity minus infinity is
    // NaN, so i and j stay single although their coordinates are the same. 1e300 is finite but far
    // beyond any 64-bit integer, and the two points there are 10 apart, so they must still form a
    // group.
    const std::vector<MapPoint> points{at(nan, 0, "n"),       at(inf, inf, "i"),
                                       at(inf, inf, "j"),     at(1e300, 0, "far"),
                                       at(1e300, 10, "far2"), at(0, 0, "o")};
    const auto markers = MapMarkers::group(points);
    EXPECT_EQ(shapeOf(markers), shapeOf(MapMarkers::groupByWalk(points)));
    ASSERT_EQ(markers.groups.size(), 1u);
    EXPECT_EQ(markers.groups[0].ids(), QStringList({"far", "far2"}));
}

TEST(MapMarkerGrouping, GridMatchesThePlainWalkOnRandomSets) {
    // The fixed seed gives the same engine output on each run, so a failing round, named by the
    // trace, can be repeated.
    std::mt19937 random(20240611);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        // Zero is in the range, so empty sets can come up too.
        const int count = std::uniform_int_distribution<int>(0, 300)(random);
        // The extent varies how densely the freely placed points lie, from crowded to mostly far
        // apart.
        const double extent = std::uniform_real_distribution<double>(20.0, 800.0)(random);
        std::vector<MapPoint> points;
        for (int i = 0; i < count; ++i) {
            const auto id = QString::number(i);
            switch (random() % 4) {
                case 0:  // anywhere
                    points.push_back(
                        at(std::uniform_real_distribution<double>(-extent, extent)(random),
                           std::uniform_real_distribution<double>(-extent, extent)(random), id));
                    break;
                case 1:  // on a 17 px lattice: ties at exactly the distance, across cell edges
                    // Multiplying by 17.0 turns the unsigned random number into a double before
                    // 340 is subtracted, so the result can be negative: 0 to 39 gives -340 to 323.
                    points.push_back(
                        at(17.0 * (random() % 40) - 340.0, 17.0 * (random() % 40) - 340.0, id));
                    break;
                case 2:  // an 8-15-17 step from an earlier point, or at the same place
                    if (!points.empty()) {
                        const auto& base = points[random() % points.size()];
                        // A step of 1 lands exactly 17 px from the base point, and a step of 0
                        // lands on top of it.
                        const double step = (random() % 2) ? 1.0 : 0.0;
                        // The new point is built from base before push_back can move the elements,
                        // so the reference is not used once it may be stale.
                        points.push_back(at(base.x + 8.0 * step, base.y + 15.0 * step, id));
                        // The break is inside the condition on purpose: with no earlier point to
                        // start from, control falls through to the default case, which puts the
                        // first point at the origin.
                        break;
                    }
                    [[fallthrough]];
                default:  // just beyond the distance from an earlier point
                    if (!points.empty()) {
                        const auto& base = points[random() % points.size()];
                        points.push_back(at(base.x + 17.01, base.y, id));
                    } else {
                        points.push_back(at(0, 0, id));
                    }
            }
        }
        EXPECT_EQ(shapeOf(MapMarkers::group(points)), shapeOf(MapMarkers::groupByWalk(points)));
    }
}

TEST(MapMarkerGrouping, ZoomingInSplitsAGroupAndZoomingOutMergesIt) {
    const auto attributes = MapAttributes::of(*SMapWorld::decoded());
    // Paris and Brussels: about 10 map units apart.
    const std::vector<MapNode> nodes{
        {.position = {.latitude = 48.8566, .longitude = 2.3522}, .label = "Pu1", .id = "paris"},
        {.position = {.latitude = 50.8503, .longitude = 4.3517}, .label = "Pu2", .id = "brussels"},
    };
    auto markersAt = [&](double scale) {
        // The translation applies before the scale, so only the scale changes distances. The two
        // cities are about 10.3 units apart, which gives about 10.3 px at scale 1, 15.5 at 1.5 and
        // 20.6 at 2, and only the last is beyond 17.
        return MapMarkers::group(
            placeNodes(nodes, attributes, QTransform::fromScale(scale, scale).translate(-400, -200),
                       1009.0, 651.0));
    };
    const auto near = markersAt(1.0);
    ASSERT_EQ(near.groups.size(), 1u);
    EXPECT_EQ(near.groups[0].names, "Pu1, Pu2");
    const auto far = markersAt(2.0);
    EXPECT_TRUE(far.groups.empty());
    EXPECT_EQ(ids(far.points), QStringList({"paris", "brussels"}));
    EXPECT_EQ(markersAt(1.5).groups.size(), 1u);
}

TEST(MapMarkerPlacement, NodesAreProjectedThenTransformed) {
    const auto attributes = MapAttributes::of(*SMapWorld::decoded());
    const MapNode paris{
        .position = {.latitude = 48.8566, .longitude = 2.3522}, .label = "Master", .id = "p"};
    const auto points = placeNodes(
        {paris}, attributes, QTransform::fromScale(4, 4).translate(-420, -225), 1009.0, 651.0);
    ASSERT_EQ(points.size(), 1u);
    // The expected value shows the order: project, shift by -420, then multiply by 4. The scale
    // also magnifies the rounding in 482.19, by up to 0.02, so the tolerance is wider than for
    // unscaled points.
    EXPECT_NEAR(points[0].x, (482.19 - 420) * 4, 0.05);
    EXPECT_NEAR(points[0].y, (306.86 - 225) * 4, 0.05);
    EXPECT_EQ(points[0].label, "Master");
    EXPECT_EQ(points[0].node.id, "p");
}
