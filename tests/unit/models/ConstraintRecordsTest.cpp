/*
 * Checks that the route constraint records and RouteSnapshot survive the way to JSON and back,
 * with their defaults, required keys and key order. For the platform and Brelloc constraints
 * toJson has two forms: with true it writes the full record for storing, without it the route is
 * an empty object and automatic starting is off. Most tests change a small valid body and decode
 * it, then encode the record again and compare.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Records.h"
#include "models/BrellocRouteConstraint.h"
#include "models/DrevikAnonymisationServiceConstraint.h"
#include "models/DrevikPlatformRouteConstraint.h"
#include "models/JsonDecodeError.h"
#include "models/RouteSnapshot.h"

using namespace drevik::models;
using drevik::test::routeRecord;
using drevik::test::serviceRecord;

namespace {

// Returns the keys in the order Json iterates them. The expected lists below are not alphabetical,
// so they hold only while Json keeps the order of insertion.
std::vector<std::string> keysOf(const Json& json) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    return keys;
}

// Holds the one key a platform rule cannot do without, so a test sees defaults for whatever it
// does not add.
Json minimalRule() {
    return Json::parse(R"({"destinationFilters": []})");
}

TEST(DrevikPlatformRouteConstraint, DefaultsOfAMinimalRule) {
    const auto rule = DrevikPlatformRouteConstraint::fromJson(minimalRule());
    EXPECT_EQ(rule.id, 1);
    EXPECT_FALSE(rule.filterName);
    // A missing constraint is read as a default one, not as absent. The check is fatal because the
    // next line dereferences it.
    ASSERT_TRUE(rule.drevikRouteConstraint);
    EXPECT_EQ(*rule.drevikRouteConstraint, DrevikRouteConstraint{});
    EXPECT_EQ(rule.refreshPeriod, "Off");
    EXPECT_FALSE(rule.startOnBoot);
    EXPECT_EQ(rule.dataSource, "");
    EXPECT_FALSE(rule.route);
}

TEST(DrevikPlatformRouteConstraint, DestinationFiltersAreRequired) {
    EXPECT_THROW(DrevikPlatformRouteConstraint::fromJson(Json::object()), JsonDecodeError);
    // A value of the wrong type is refused too and is not read as an empty list.
    EXPECT_THROW(
        DrevikPlatformRouteConstraint::fromJson(Json::parse(R"({"destinationFilters":7})")),
        JsonDecodeError);
}

TEST(DrevikPlatformRouteConstraint, RouteIsReadOnlyWithTheSwitch) {
    Json json = minimalRule();
    json["Route"] = routeRecord();
    // Without the second argument a Route in the body is skipped silently, so a caller that needs
    // it has to pass true.
    EXPECT_FALSE(DrevikPlatformRouteConstraint::fromJson(json).route);
    EXPECT_EQ(DrevikPlatformRouteConstraint::fromJson(json, true).route->id, 4);

    // An empty Route object is how a rule written without its route says "none".
    json["Route"] = Json::object();
    // toJson() without its switch writes exactly this empty object, so it has to decode without an
    // error even when the route is asked for.
    EXPECT_FALSE(DrevikPlatformRouteConstraint::fromJson(json).route);
    EXPECT_FALSE(DrevikPlatformRouteConstraint::fromJson(json, true).route);
}

TEST(DrevikPlatformRouteConstraint, EncodeRouteSwitch) {
    Json json = minimalRule();
    json["Id"] = 7;
    json["filterName"] = "office";
    json["refreshPeriod"] = "30m";
    json["startOnBoot"] = true;
    json["dataSource"] = "local_traffic_capture";
    json["Route"] = routeRecord();
    json["destinationFilters"] = Json::parse(R"([{"protocols":{"tcp":true}}])");
    const auto rule = DrevikPlatformRouteConstraint::fromJson(json, true);

    const Json stored = rule.toJson(true);
    // The order is set by toJson and not by the input, where refreshPeriod was added before Route.
    EXPECT_EQ(keysOf(stored),
              (std::vector<std::string>{"drevikRouteConstraint", "dataSource", "dataSourceFilter",
                                        "Route", "refreshPeriod", "startOnBoot", "Id", "filterName",
                                        "destinationFilters"}));
    EXPECT_EQ(stored["Route"]["id"], 4);
    EXPECT_EQ(stored["refreshPeriod"], "30m");
    EXPECT_EQ(stored["startOnBoot"], true);
    // Parts of a filter that the input left out are written as null, so the output is fuller than
    // what was read.
    EXPECT_EQ(stored["destinationFilters"].dump(),
              R"([{"protocols":{"tcp":true},"addresses":null,"ports":null}])");
    // The start flag belongs to the rule itself and must not turn up a second time in the nested
    // constraint.
    EXPECT_FALSE(stored["drevikRouteConstraint"].contains("start_on_boot"));

    // The rule holds "30m" and true, yet this form writes "Off" and false and leaves the route
    // empty. It keeps the Id but cannot be used to restore the rule.
    const Json forStart = rule.toJson();
    EXPECT_EQ(forStart["Route"], Json::object());
    EXPECT_EQ(forStart["refreshPeriod"], "Off");
    EXPECT_EQ(forStart["startOnBoot"], false);
    EXPECT_EQ(forStart["Id"], 7);

    // Both directions need the switch. Without it on reading, the route would be dropped and the
    // records would differ.
    EXPECT_EQ(DrevikPlatformRouteConstraint::fromJson(stored, true), rule);
}

TEST(DrevikAnonymisationServiceConstraint, ReadsServiceAndDefaults) {
    Json json = Json::object();
    json["drevikServices"] = serviceRecord();
    json["Route"] = routeRecord();
    const auto settings = DrevikAnonymisationServiceConstraint::fromJson(json);
    EXPECT_EQ(settings.service.nickname, "Wiki");
    EXPECT_EQ(*settings.tunnelRouteConstraint, DrevikRouteConstraint{});
    EXPECT_EQ(*settings.drevikRouteConstraint, DrevikRouteConstraint{});
    EXPECT_EQ(settings.route->id, 4);  // read with no switch

    const Json written = settings.toJson(true);
    EXPECT_EQ(keysOf(written).back(), "tunnelRouteConstraint");
    EXPECT_EQ(written["drevikServices"], serviceRecord());
    EXPECT_EQ(DrevikAnonymisationServiceConstraint::fromJson(written), settings);

    // Both constraints may be missing, as seen above, but an object with neither service nor route
    // is refused.
    EXPECT_THROW(DrevikAnonymisationServiceConstraint::fromJson(Json::object()), JsonDecodeError);
}

TEST(BrellocRouteConstraint, AbsentConstraintStaysAbsent) {
    const auto gateway =
        BrellocRouteConstraint::fromJson(Json::parse(R"({"isRoutertrafficEnabled":true})"));
    // Unlike the two records above, this one does not put a default in place of a missing
    // constraint, so code using it has to check first.
    EXPECT_FALSE(gateway.drevikRouteConstraint);
    EXPECT_TRUE(gateway.isRoutertrafficEnabled);
    // The body above had only isRoutertrafficEnabled, so that key alone decides whether the record
    // decodes.
    EXPECT_THROW(BrellocRouteConstraint::fromJson(Json::object()), JsonDecodeError);

    BrellocRouteConstraint stored = gateway;
    stored.startOnBoot = true;
    stored.drevikRoute = DrevikRoute::fromJson(routeRecord());
    EXPECT_EQ(stored.toJson(true)["drevikRoute"]["id"], 4);
    EXPECT_EQ(stored.toJson(true)["startOnBoot"], true);
    EXPECT_EQ(keysOf(stored.toJson()),
              (std::vector<std::string>{"drevikRouteConstraint", "dataSource",
                                        "isRoutertrafficEnabled", "drevikRoute", "startOnBoot"}));
    // The route key remains in the short form, with an empty object as its value.
    EXPECT_EQ(stored.toJson()["drevikRoute"], Json::object());
    EXPECT_EQ(stored.toJson()["startOnBoot"], false);
    // fromJson takes no switch here and reads the route whenever it is present.
    EXPECT_EQ(BrellocRouteConstraint::fromJson(stored.toJson(true)), stored);
}

TEST(RouteSnapshot, SnakeCaseKeysAndOptionalParts) {
    const auto bare = RouteSnapshot::fromJson(Json::object());
    // A missing id becomes the text "null", neither an empty string nor an error.
    EXPECT_EQ(bare.id, "null");
    // The constraint and the filters are left out when absent, while the plain fields are written
    // with their defaults.
    EXPECT_EQ(bare.toJson().dump(),
              R"({"id":"null","name":"","data_source":"","data_source_filter":"",)"
              R"("refresh_period":"Off","start_on_boot":false})");

    const auto full = RouteSnapshot::fromJson(Json::parse(R"({
        "id": 3, "name": "r", "route_constraint": {"pu1":{},"pu2":{},"ps1":{},"ps2":{},"pr":{}},
        "destination_filters": [{"ports": {"from": 1}}], "refresh_period": "1h"})"));
    // A numeric id is accepted and kept as text, so 3 becomes "3" and is written back as a string.
    EXPECT_EQ(full.id, "3");
    EXPECT_EQ(keysOf(full.toJson()),
              (std::vector<std::string>{"id", "name", "data_source", "data_source_filter",
                                        "route_constraint", "destination_filters", "refresh_period",
                                        "start_on_boot"}));
    EXPECT_EQ(RouteSnapshot::fromJson(full.toJson()), full);
}

}  // namespace
