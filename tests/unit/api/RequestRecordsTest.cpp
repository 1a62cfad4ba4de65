/*
 * Checks the JSON that route requests send to the service, including the order of their keys.
 * Start requests come from one of three factory functions, which decide the mode and the part that
 * is written, and stored route requests pair a constraint with a command. Several fields are
 * deliberately dropped or replaced on the way out, so the input and the written JSON differ.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Records.h"
#include "link/api/GeneralError.h"
#include "link/api/RouteRequests.h"
#include "link/api/StoredRouteRequests.h"

using namespace drevik::link;
using namespace drevik::models;

namespace {

// Returns the keys in the order they are written, so a comparison checks their order as well as
// their presence.
std::vector<std::string> keysOf(const Json& json) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items()) {
        keys.push_back(key);
    }
    return keys;
}

TEST(PStartRouteRequest, ThreeFormsAndNone) {
    DrevikRouteConstraint constraint;
    constraint.startOnBoot = true;
    const Json privacy = PStartRouteRequest::privacy(constraint).toJson();
    EXPECT_EQ(keysOf(privacy), (std::vector<std::string>{"mode", "routeConstraint"}));
    EXPECT_EQ(privacy["mode"], "privacy");
    // The flag was set to true above, but a privacy start must leave it out.
    EXPECT_FALSE(privacy["routeConstraint"].contains("start_on_boot"));

    // The settings go in with a route and a refresh period of "1h", and come out with an empty
    // Route and "Off".
    Json settingsJson = Json::object();
    settingsJson["drevikServices"] = drevik::test::serviceRecord();
    settingsJson["Route"] = drevik::test::routeRecord();
    settingsJson["refreshPeriod"] = "1h";
    const Json withSettings = PStartRouteRequest::tunnelWithConstraints(
                                  DrevikAnonymisationServiceConstraint::fromJson(settingsJson))
                                  .toJson();
    EXPECT_EQ(keysOf(withSettings), (std::vector<std::string>{"mode", "serviceConstraints"}));
    EXPECT_EQ(withSettings["mode"], "tunnel");
    EXPECT_EQ(withSettings["serviceConstraints"]["Route"], Json::object());  // without its route
    EXPECT_EQ(withSettings["serviceConstraints"]["refreshPeriod"], "Off");

    const Json toService = PStartRouteRequest::tunnelToService(
                               DrevikTenantAccess::fromJson(drevik::test::serviceRecord()))
                               .toJson();
    EXPECT_EQ(toService["service"], drevik::test::serviceRecord());

    // A default-built request has none of the three forms, so writing it must throw; FAIL()
    // catches the case where it doesn't.
    try {
        PStartRouteRequest{}.toJson();
        FAIL();
    } catch (const GeneralError& error) {
        EXPECT_STREQ(error.what(), "Invalid state");
    }
}

// A missing constraint is written as an explicit null, not left out. The enumerator delete_ needs
// its underscore because delete is a C++ keyword, but it is sent as "delete".
TEST(StoredRouteRequests, NullPartsAndFixedCommands) {
    EXPECT_EQ(PSetAccessRouteRequest(SetPlatformConstraintCommand::deleteAll, std::nullopt)
                  .toJson()
                  .dump(),
              R"({"routeConstraint":null,"command":"deleteAll"})");
    EXPECT_EQ(PSetAPServiceRoutesRequest(SetPlatformConstraintCommand::delete_, std::nullopt, "s1")
                  .toJson()
                  .dump(),
              R"({"apServiceRouteConstraint":null,"key":"s1","command":"delete"})");
    EXPECT_EQ(DeletePlatformRouteRequest(4).toJson().dump(), R"({"key":4,"command":"delete"})");

    // Unlike the privacy start above, a stored constraint keeps its startOnBoot flag.
    BrellocRouteConstraint gateway;
    gateway.startOnBoot = true;
    const Json stored = PSetBrellocRoutesRequest(gateway).toJson();
    EXPECT_EQ(stored["command"], "add");
    EXPECT_EQ(stored["brellocRouteConstraint"]["startOnBoot"], true);  // written with its route
}

}  // namespace
