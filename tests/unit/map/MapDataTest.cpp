/*
 * Checks the map data from a single outline instruction up to the whole built-in world map. Small
 * handwritten inputs fix which texts decode, to what values, and which throw MapFormatError. The
 * built-in map is then checked for its structure, and finally by projecting known coordinates
 * through MapAttributes and asking which country outline contains the resulting point.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <set>

#include "components/map/MapAttributes.h"
#include "components/map/MapFormatError.h"
#include "components/map/MapInstruction.h"
#include "components/map/SMapWorld.h"
#include "components/map/WorldMap.h"

using namespace drevik::map;
using Kind = MapInstruction::Kind;

TEST(MapInstructionDecoding, ReadsMoveLineAndClose) {
    struct Case {
        const char* text;
        MapInstruction expected;
    };
    const Case cases[] = {
        {"m0.25,0.5", {Kind::MoveTo, 0.25, 0.5}},
        {"l1,0", {Kind::LineTo, 1.0, 0.0}},
        {"l0.000001,0.999999", {Kind::LineTo, 0.000001, 0.999999}},
        {"c", {Kind::Close, 0.0, 0.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = MapInstruction::parse(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
    }
}

// Two kinds of failure are kept apart. Empty text or an unknown letter gives no value, even when
// valid numbers follow as in "q0.1,0.2", while a known m or l without exactly two numbers split by
// a comma throws.
TEST(MapInstructionDecoding, UnknownCommandsAreSkippedAndBadNumbersFail) {
    EXPECT_FALSE(MapInstruction::parse("").has_value());
    EXPECT_FALSE(MapInstruction::parse("z").has_value());
    EXPECT_FALSE(MapInstruction::parse("q0.1,0.2").has_value());
    for (const char* bad : {"m", "m0.5", "l0.5,", "m,0.5", "mx,0.2", "l0.1,0.2,0.3", "m0.1;0.2"}) {
        SCOPED_TRACE(bad);
        try {
            MapInstruction::parse(bad);
            // This failure is not fatal, so the remaining bad texts are still tried.
            ADD_FAILURE() << "no error";
        } catch (const MapFormatError& error) {
            EXPECT_STREQ(error.what(), "Invalid double");
        }
    }
}

TEST(MapDecoding, ReadsAMapAndBuildsOutlinesAtTheDrawnSize) {
    // The width is a quoted "200.0" and the height a bare 100, so both spellings of a number have
    // to decode.
    const auto map = WorldMap::decode(R"({"n":"Test","u":"t","w":"200.0","h":100,
        "g":{"a":"-10,10","b":"10,-10"},
        "i":[{"n":"Squareland","u":"sq","i":["m0.1,0.1","l0.5,0.1","l0.5,0.5","l0.1,0.5","c",
                                             "m0.7,0.7","l0.9,0.7","l0.9,0.9","c"]}]})");
    EXPECT_EQ(map.name, "Test");
    EXPECT_DOUBLE_EQ(map.width, 200.0);
    EXPECT_DOUBLE_EQ(map.height, 100.0);
    // The corner text puts longitude first: "-10,10" is longitude -10 and latitude 10.
    EXPECT_EQ(map.topLeft, (LatLong{.latitude = 10, .longitude = -10}));
    ASSERT_EQ(map.countries.size(), 1u);
    EXPECT_EQ(map.countries[0].code, "sq");
    EXPECT_EQ(map.countries[0].name, "Squareland");

    // Instruction coordinates are fractions of the drawn size. Over both outlines x runs from 0.1
    // to 0.9 of 200, so 20 to 180, and y from 0.1 to 0.9 of 100, so 10 to 90, which gives the 160
    // by 80 rectangle below.
    const QPainterPath path = map.countries[0].path(200.0, 100.0);
    EXPECT_EQ(path.boundingRect(), QRectF(20, 10, 160, 80));
    EXPECT_TRUE(path.contains(QPointF(60, 30)));
    EXPECT_TRUE(path.contains(QPointF(170, 85)));
    // This point is within the bounding rectangle but in neither outline, so a test against the
    // rectangle alone would not pass.
    EXPECT_FALSE(path.contains(QPointF(120, 50)));
}

// The last text has a sound frame and one bad instruction: an error deep inside a country must
// fail the whole map, not just drop that country.
TEST(MapDecoding, RejectsMalformedMaps) {
    const char* bad[] = {
        "",
        "{",
        "[]",
        R"({"n":"x","u":"","w":1,"h":1,"i":[]})",
        R"({"n":"x","u":"","w":"wide","h":1,"g":{"a":"0,0","b":"1,1"},"i":[]})",
        R"({"n":"x","u":"","w":1,"h":1,"g":{"a":"0,0","b":"1,1"},"i":{}})",
        R"({"n":"x","u":"","w":1,"h":1,"g":{"a":"0,0","b":"1,1"},"i":[{"n":"","u":"a","i":[1]}]})",
        R"({"n":"x","u":"","w":1,"h":1,"g":{"a":"0,0","b":"1,1"},"i":[{"n":"","u":"a","i":["mx,1"]}]})",
    };
    for (const char* json : bad) {
        SCOPED_TRACE(json);
        EXPECT_THROW(WorldMap::decode(json), MapFormatError);
    }
}

TEST(BuiltInMap, HoldsEveryCountryAsClosedOutlinesInsideTheMap) {
    // The reference is used after the pointer returned here is gone, so it relies on decoded()
    // keeping the map alive between calls.
    const auto& map = *SMapWorld::decoded();
    EXPECT_EQ(map.name, "World Map");
    EXPECT_EQ(map.countries.size(), 176u);
    std::set<QString> codes;
    const QRegularExpression alpha2("^[a-z]{2}$");
    for (const auto& country : map.countries) {
        SCOPED_TRACE(country.code.toStdString());
        EXPECT_TRUE(alpha2.match(country.code).hasMatch());
        EXPECT_TRUE(codes.insert(country.code).second) << "duplicate code";
        // Four is the least a triangle needs: a move, two lines and a close. The check is fatal
        // because front() and back() must not be called on an empty list.
        ASSERT_GE(country.instructions.size(), 4u);
        EXPECT_EQ(country.instructions.front().kind, Kind::MoveTo);
        EXPECT_EQ(country.instructions.back().kind, Kind::Close);
        // Close steps need no exception here, since they carry 0.0 for both coordinates.
        for (const auto& step : country.instructions) {
            EXPECT_GE(step.x, 0.0);
            EXPECT_LE(step.x, 1.0);
            EXPECT_GE(step.y, 0.0);
            EXPECT_LE(step.y, 1.0);
        }
    }
    for (const char* code : {"fr", "gf", "no", "sj", "xk", "ru", "fj", "us", "cy", "so"}) {
        EXPECT_TRUE(codes.contains(code)) << code;
    }
    EXPECT_FALSE(codes.contains("aq"));
}

TEST(BuiltInMap, IsDecodedOnceAndShared) {
    // Addresses are compared because two separate decodings would have equal content and still be
    // two objects.
    EXPECT_EQ(SMapWorld::decoded().get(), SMapWorld::decoded().get());
    EXPECT_GT(SMapWorld::instructionsMercatorJSON().size(), 100000);
}

TEST(BuiltInMap, CountriesCoverTheirCapitalsAndTheDateLineIsUnwrapped) {
    const auto& map = *SMapWorld::decoded();
    const auto attributes = MapAttributes::of(map);
    // The point and the outlines must use the same drawn size, here the map's own. The loop goes
    // on after a hit, so where outlines overlap the last country in the list wins, and a point in
    // no outline gives an empty string.
    auto countryAt = [&](double latitude, double longitude) {
        const QPointF point = attributes.latLongToPixels(
            {.latitude = latitude, .longitude = longitude}, map.width, map.height);
        QString found;
        for (const auto& country : map.countries) {
            if (country.path(map.width, map.height).contains(point)) {
                found = country.code;
            }
        }
        return found;
    };
    EXPECT_EQ(countryAt(48.8566, 2.3522), "fr");
    EXPECT_EQ(countryAt(4.92, -52.33), "gf");  // Cayenne, not France
    EXPECT_EQ(countryAt(78.22, 15.65), "sj");  // Longyearbyen, not Norway
    EXPECT_EQ(countryAt(42.66, 21.16), "xk");
    EXPECT_EQ(countryAt(-29.31, 27.48), "ls");  // Maseru, inside South Africa's hole
    EXPECT_EQ(countryAt(-33.87, 151.21), "au");
    // The left edge is at longitude -169.68, so -175 has to be projected as 185, which is still
    // short of the right edge at 190.3.
    EXPECT_EQ(countryAt(66.5, -175.0), "ru");  // Chukotka, west of the left edge
    EXPECT_EQ(countryAt(40.0, -30.0), "");     // the Atlantic
}
