/*
 * Checks the map's view transformation and its country taps with real widget events. Wheel, pinch
 * and drag change one transformation, which turns map coordinates into viewport pixels; a tap goes
 * the other way and is reported as a country code, a name and a map position. Most expectations
 * start from the opening scale of 4 set by the map itself, while the overlap test brings its own
 * small map and fixes the transformation by hand.
 */
#include <gtest/gtest.h>

#include <QNativeGestureEvent>
#include <QSignalSpy>
#include <QTest>

#include "MapTestSupport.h"
#include "components/map/DVMap.h"
#include "components/map/SimpleMap.h"
#include "components/map/WorldMap.h"

using namespace drevik::map;
using namespace drevik::map::testing;

namespace {

class DVMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        map.resize(600, 500);
        map.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    }

    // Rounds to whole pixels, and holds for the present transformation only.
    QPoint on(const LatLong& place) const { return map.viewportPosition(place).toPoint(); }

    DVMap map;
};

}  // namespace

TEST_F(DVMapTest, OpensFourTimesMagnifiedAtTheGivenMapPoint) {
    EXPECT_DOUBLE_EQ(map.transformation().scale(), 4.0);
    // Map point (420, 225) opens at the top left corner. At scale 4 a map point (482.19, 306.86)
    // then lands at about (248.8, 327.4) in the viewport.
    EXPECT_EQ(map.transformation().matrix().map(QPointF(420, 225)), QPointF(0, 0));
    EXPECT_EQ(map.simpleMap().size(), QSizeF(1009, 651));
    EXPECT_EQ(map.simpleMap().countries().size(), 176u);
}

TEST_F(DVMapTest, ATapOnACountryReportsItsCodeAndTheSeaReportsNothing) {
    QSignalSpy countries(&map, &DVMap::countryTapped);
    QTest::mouseClick(map.viewport(), Qt::LeftButton, {}, on(kParis));
    ASSERT_EQ(countries.count(), 1);
    EXPECT_EQ(countries.at(0).at(0).toString(), "fr");
    // The third argument is in map units, not pixels. The click was rounded by up to half a pixel,
    // which is 0.125 units at scale 4 and well within the tolerance.
    const QPointF mapPosition = countries.at(0).at(2).toPointF();
    EXPECT_NEAR(mapPosition.x(), 482.19, 0.5);
    EXPECT_NEAR(mapPosition.y(), 306.86, 0.5);

    QTest::mouseClick(map.viewport(), Qt::LeftButton, {},
                      on({.latitude = 47.0, .longitude = -10.0}));  // Bay of Biscay
    EXPECT_EQ(countries.count(), 1);

    // Still right after zooming in about Paris and panning a little.
    turnWheel(map, on(kParis), 8);
    QTest::mouseClick(map.viewport(), Qt::LeftButton, {},
                      on({.latitude = 52.52, .longitude = 13.405}));  // Berlin
    ASSERT_EQ(countries.count(), 2);
    EXPECT_EQ(countries.at(1).at(0).toString(), "de");
}

TEST_F(DVMapTest, TheWheelZoomsAboutThePointerWithinOneAndSeventyFive) {
    const QPointF pointer(300, 250);
    // At scale 4 the pointer at (300, 250) lies over map point (420 + 75, 225 + 62.5), that is
    // (495, 287.5). Zooming about the pointer means that this same point is still under it at the
    // new scale.
    const QPointF underPointer = map.transformation().matrix().inverted().map(pointer);
    turnWheel(map, pointer, 1);
    EXPECT_NEAR(map.transformation().scale(), 4.8, 1e-9);
    const QPointF after = map.transformation().matrix().map(underPointer);
    EXPECT_NEAR(after.x(), pointer.x(), 1e-6);
    EXPECT_NEAR(after.y(), pointer.y(), 1e-6);

    // From 4.8 it takes 16 steps of 1.2 to pass 75, and from 75 it takes 24 to get below 1, so
    // both turns run well into their limits.
    turnWheel(map, pointer, 40);
    EXPECT_DOUBLE_EQ(map.transformation().scale(), 75.0);
    turnWheel(map, pointer, -60);
    EXPECT_DOUBLE_EQ(map.transformation().scale(), 1.0);
}

TEST_F(DVMapTest, APinchZoomsAboutItsCentre) {
    const QPointF centre(200, 150);
    const QPointF underCentre = map.transformation().matrix().inverted().map(centre);
    // The event is built by hand and sent straight to the viewport. Its value 0.5 is a relative
    // change, so the scale goes from 4 to 4 * (1 + 0.5) = 6.
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2,
                              centre, centre, map.viewport()->mapToGlobal(centre), 0.5, {});
    QApplication::sendEvent(map.viewport(), &pinch);
    EXPECT_NEAR(map.transformation().scale(), 6.0, 1e-9);
    const QPointF after = map.transformation().matrix().map(underCentre);
    EXPECT_NEAR(after.x(), centre.x(), 1e-6);
    EXPECT_NEAR(after.y(), centre.y(), 1e-6);
}

TEST_F(DVMapTest, ADragPansAndIsNotATap) {
    QSignalSpy countries(&map, &DVMap::countryTapped);
    const QPointF before = map.transformation().translation();
    const QPoint start = on(kParis);
    QTest::mousePress(map.viewport(), Qt::LeftButton, {}, start);
    QTest::mouseMove(map.viewport(), start + QPoint(20, 10));
    QTest::mouseMove(map.viewport(), start + QPoint(60, 30));
    QTest::mouseRelease(map.viewport(), Qt::LeftButton, {}, start + QPoint(60, 30));
    // The translation must cover the whole way from the press, with no pixels lost before the drag
    // is recognised.
    EXPECT_EQ(map.transformation().translation(), before + QPointF(60, 30));
    // Press and release both happened on the map, yet a drag must not count as a tap on France.
    EXPECT_EQ(countries.count(), 0);
    // Paris followed the drag.
    EXPECT_EQ(on(kParis), start + QPoint(60, 30));
}

TEST(DVMapOverlap, ATapWhereShapesOverlapReportsTheOneDrawnLast) {
    auto squares = std::make_shared<const WorldMap>(WorldMap::decode(R"({
        "n":"Squares","u":"","w":100.0,"h":100.0,"g":{"a":"0,10","b":"10,0"},
        "i":[{"n":"First","u":"aa","i":["m0.1,0.1","l0.6,0.1","l0.6,0.6","l0.1,0.6","c"]},
             {"n":"Second","u":"bb","i":["m0.4,0.4","l0.9,0.4","l0.9,0.9","l0.4,0.9","c"]}]})"));
    DVMap map(squares);
    map.resize(300, 300);
    map.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&map));
    // With a fixed scale of 2 and no translation the pixels can be worked out: the first square
    // spans 0.1 to 0.6 of 100 units, so 20 to 120 px, and the second 80 to 180 px. The tap at 100
    // hits both, 40 just the first and 160 just the second.
    map.transformation().setScaleAndTranslation(2, {0, 0});
    QSignalSpy countries(&map, &DVMap::countryTapped);
    for (const QPoint& tap : {QPoint(100, 100), QPoint(40, 40), QPoint(160, 160)}) {
        QTest::mouseClick(map.viewport(), Qt::LeftButton, {}, tap);
    }
    ASSERT_EQ(countries.count(), 3);
    EXPECT_EQ(countries.at(0).at(0).toString(), "bb");  // the overlap
    EXPECT_EQ(countries.at(0).at(1).toString(), "Second");
    EXPECT_EQ(countries.at(1).at(0).toString(), "aa");
    EXPECT_EQ(countries.at(2).at(0).toString(), "bb");
}
