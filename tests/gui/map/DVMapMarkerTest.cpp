/*
 * Checks how nodes become markers on a 600 by 500 map: close ones merge into a group, zooming
 * regroups them, panning shifts them, and taps on them are told apart from taps on the country
 * below. The fixture's three nodes give two displays at the opening zoom, the group first and the
 * Madrid point after it, and several tests rely on that order.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "MapTestSupport.h"
#include "components/map/DVMap.h"
#include "components/map/DVMapMarker.h"
#include "components/map/MapPointDisplay.h"

using namespace drevik::map;
using namespace drevik::map::testing;

namespace {

// Two nodes about 8 px apart near Paris at the opening zoom, and one in Madrid.
std::vector<MapNode> routeNodes() {
    return {
        {.position = kParis, .label = "Pu1", .id = "n1"},
        {.position = {.latitude = 40.4168, .longitude = -3.7038}, .label = "Slave", .id = "n2"},
        {.position = {.latitude = 49.0, .longitude = 3.0}, .label = "Master", .id = "n3"},
    };
}

class DVMapMarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        map.resize(600, 500);
        map.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
        map.setNodes(routeNodes());
    }

    // The answer holds for the present zoom and translation, so it is worked out anew after each
    // change of either.
    QPoint on(const LatLong& place) const { return map.viewportPosition(place).toPoint(); }

    // Reads the layer afresh on each call, so tests call it again after a zoom instead of keeping
    // an earlier result. The displays still belong to the layer.
    std::vector<const MapPointDisplay*> groups() const {
        std::vector<const MapPointDisplay*> found;
        for (const auto* display : map.markerLayer().displays()) {
            if (display->isGroup()) {
                found.push_back(display);
            }
        }
        return found;
    }

    DVMap map;
};

}  // namespace

TEST_F(DVMapMarkerTest, CloseNodesShareAGroupAboveWhichSinglePointsAreDrawn) {
    const auto& displays = map.markerLayer().displays();
    ASSERT_EQ(displays.size(), 2u);
    ASSERT_TRUE(displays[0]->isGroup());
    EXPECT_EQ(displays[0]->group()->count, "2");
    // The label joins the members' labels in the order of the nodes, first n1 and then n3.
    EXPECT_EQ(displays[0]->label().text, "Pu1, Master");
    EXPECT_FALSE(displays[1]->isGroup());
    EXPECT_EQ(displays[1]->label().text, "Slave");
    EXPECT_GT(displays[1]->zValue() + 1, displays[0]->zValue());
    // The group's box is 40 px, centred on the average position.
    const auto* group = displays[0]->group();
    // box() is relative to pos(), so the two are added before comparing with the group's centre.
    EXPECT_EQ(displays[0]->pos() + displays[0]->box().center(), QPointF(group->x, group->y));
    EXPECT_EQ(displays[0]->box().size(), QSizeF(40, 40));
    EXPECT_EQ(displays[1]->box().size(), QSizeF(15, 15));
}

TEST_F(DVMapMarkerTest, TapsOnMarkersReportTheirNodesAndNotTheCountry) {
    // One spy for each kind of tap, since a tap on a marker must not also reach the country
    // beneath it.
    QSignalSpy points(&map, &DVMap::pointTapped);
    QSignalSpy groupTaps(&map, &DVMap::groupTapped);
    QSignalSpy countries(&map, &DVMap::countryTapped);
    const auto* group = groups().at(0)->group();
    QTest::mouseClick(map.viewport(), Qt::LeftButton, {}, QPointF(group->x, group->y).toPoint());
    QTest::mouseClick(map.viewport(), Qt::LeftButton, {},
                      on({.latitude = 40.4168, .longitude = -3.7038}));
    ASSERT_EQ(groupTaps.count(), 1);
    // A group reports the ids of its members, not their labels.
    EXPECT_EQ(groupTaps.at(0).at(0).toStringList(), QStringList({"n1", "n3"}));
    ASSERT_EQ(points.count(), 1);
    EXPECT_EQ(points.at(0).at(0).toString(), "n2");
    EXPECT_EQ(countries.count(), 0);

    // The label beside the Madrid dot does not react: the country under it does.
    const auto* madrid = map.markerLayer().displays().back();
    // The pill is laid out relative to the marker's box, so it is moved by the marker's position
    // to get a point that can be clicked.
    const QRectF label = madrid->label().pillRect(madrid->box()).translated(madrid->pos());
    QTest::mouseClick(map.viewport(), Qt::LeftButton, {}, label.center().toPoint());
    EXPECT_EQ(points.count(), 1);
    EXPECT_EQ(countries.count(), 1);
}

TEST_F(DVMapMarkerTest, ZoomingSplitsAndMergesGroupsAndPanningMovesMarkers) {
    // One wheel step multiplies the scale by 1.2, so six make about 2.99: nodes 8 px apart end up
    // some 24 px apart and no longer share a group.
    turnWheel(map, on(kParis), 6);  // about 3 times closer
    EXPECT_TRUE(groups().empty());
    EXPECT_EQ(map.markerLayer().displays().size(), 3u);
    turnWheel(map, on(kParis), -6);
    EXPECT_EQ(groups().size(), 1u);

    const QPointF before = map.markerLayer().displays().back()->pos();
    // panBy() takes viewport pixels, so markers move by exactly this much at whatever scale.
    map.transformation().panBy({-25, 12});
    EXPECT_EQ(map.markerLayer().displays().back()->pos(), before + QPointF(-25, 12));
}

TEST_F(DVMapMarkerTest, NoNodesNoMarkers) {
    // The set-up has already placed markers, so this also shows that an empty list removes them.
    map.setNodes({});
    EXPECT_TRUE(map.markerLayer().displays().empty());
    // A latitude that is not a number gives no place on the map, so the node gets no marker.
    map.setNodes(
        {{.position = {.latitude = std::nan(""), .longitude = 0.0}, .label = "?", .id = "p"}});
    EXPECT_TRUE(map.markerLayer().displays().empty());
    map.grab();  // drawing with nothing placeable is fine
}
