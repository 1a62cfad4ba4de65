/*
 * Checks how latitude and longitude become pixels, using the size and corners of the built-in map.
 * Known places are compared with fixed pixel positions, then come the edges of the map, the
 * scaling with the drawn size and the Mercator ordinate alone. The last test covers the text form
 * of a coordinate pair.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "components/map/LatLong.h"
#include "components/map/MapAttributes.h"
#include "components/map/MapFormatError.h"
#include "components/map/SMapWorld.h"

using namespace drevik::map;

namespace {

MapAttributes builtInAttributes() {
    return MapAttributes::of(*SMapWorld::decoded());
}

struct ReferencePoint {
    const char* place;
    double latitude;
    double longitude;
    double x;
    double y;
};

}  // namespace

TEST(MapGeometry, BuiltInAttributesComeFromTheMapData) {
    const auto attributes = builtInAttributes();
    EXPECT_DOUBLE_EQ(attributes.mapWidth, 1009.0);
    EXPECT_DOUBLE_EQ(attributes.mapHeight, 651.0);
    EXPECT_EQ(attributes.topLeft, (LatLong{.latitude = 83.68, .longitude = -169.68}));
    EXPECT_EQ(attributes.bottomRight, (LatLong{.latitude = -55.5, .longitude = 190.3}));
    // The ratio is height over width, not the other way round.
    EXPECT_DOUBLE_EQ(attributes.aspectRatio(), 651.0 / 1009.0);
}

TEST(MapGeometry, ReferencePointsLandWhereExpected) {
    const auto attributes = builtInAttributes();
    // x is the share of the longitude range, counted from the left edge: for longitude 0 it is
    // 169.68 / 359.98 * 1009 = 475.60. For the Aleutians -179 first becomes 181, which gives
    // 350.68 / 359.98 * 1009 = 982.93.
    const ReferencePoint points[] = {
        {"null island", 0.0, 0.0, 475.60, 463.75},
        {"Paris", 48.8566, 2.3522, 482.19, 306.86},
        {"Sydney", -33.87, 151.21, 899.43, 564.45},
        // West of the left edge: moved to the right end of the map, past the date line.
        {"Aleutians", 51.5, -179.0, 982.93, 295.32},
    };
    for (const auto& point : points) {
        SCOPED_TRACE(point.place);
        const QPointF pixels = attributes.latLongToPixels(
            LatLong{.latitude = point.latitude, .longitude = point.longitude}, 1009.0, 651.0);
        // The expected positions are rounded to two decimals, hence the tolerance.
        EXPECT_NEAR(pixels.x(), point.x, 0.01);
        EXPECT_NEAR(pixels.y(), point.y, 0.01);
    }
}

TEST(MapGeometry, TheDateLineItselfAndTheFarSouthAreNotMovedOrClipped) {
    const auto attributes = builtInAttributes();
    // Longitude -179 is moved by 360 degrees, but exactly -180 is not. It stays left of the map at
    // -10.32 / 359.98 * 1009, about -28.9.
    const QPointF dateLine =
        attributes.latLongToPixels({.latitude = 51.5, .longitude = -180.0}, 1009.0, 651.0);
    EXPECT_LT(dateLine.x(), 0.0);
    const QPointF justInside =
        attributes.latLongToPixels({.latitude = 0.0, .longitude = -169.0}, 1009.0, 651.0);
    EXPECT_GT(justInside.x(), 0.0);
    EXPECT_LT(justInside.x(), 5.0);
    // The bottom edge is at latitude -55.5, so -60 must come out below the map and not be clamped
    // to its edge.
    const QPointF capeHornSouth =
        attributes.latLongToPixels({.latitude = -60.0, .longitude = -67.0}, 1009.0, 651.0);
    EXPECT_GT(capeHornSouth.y(), 651.0);
}

TEST(MapGeometry, ProjectionScalesWithTheDrawnSize) {
    const auto attributes = builtInAttributes();
    const LatLong paris{.latitude = 48.8566, .longitude = 2.3522};
    const QPointF natural = attributes.latLongToPixels(paris, 1009.0, 651.0);
    const QPointF half = attributes.latLongToPixels(paris, 504.5, 325.5);
    EXPECT_NEAR(half.x() * 2, natural.x(), 1e-9);
    EXPECT_NEAR(half.y() * 2, natural.y(), 1e-9);
}

TEST(MapGeometry, MercatorOrdinate) {
    EXPECT_NEAR(MapAttributes::mercatorYProject(0.0), 0.0, 1e-12);
    // The ordinate is ln(tan(45° + latitude / 2)), so 45 degrees gives the tangent of 67.5
    // degrees, which is 3π/8.
    EXPECT_NEAR(MapAttributes::mercatorYProject(45.0), std::log(std::tan(3 * M_PI / 8)), 1e-12);
    EXPECT_NEAR(MapAttributes::mercatorYProject(-30.0), -MapAttributes::mercatorYProject(30.0),
                1e-12);
}

TEST(MapGeometry, LatLongFromLongitudeCommaLatitude) {
    // The text has longitude first while LatLong lists latitude first, so swapped parts would show
    // up here.
    EXPECT_EQ(LatLong::fromLongitudeLatitude("-169.68,83.68"),
              (LatLong{.latitude = 83.68, .longitude = -169.68}));
    EXPECT_EQ(LatLong::fromLongitudeLatitude("190.3, -55.5"),
              (LatLong{.latitude = -55.5, .longitude = 190.3}));
    // "nan,1" and "1e999,0" look like numbers, but one is not a number and the other overflows a
    // double. Both must be refused like plain bad text.
    for (const char* bad : {"", "12.5", "a,b", "1,", ",1", "1,2x", "nan,1", "1e999,0"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(LatLong::fromLongitudeLatitude(bad), MapFormatError);
    }
}
