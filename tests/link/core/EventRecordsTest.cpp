/*
 * Pins down how three kinds of service event are read from JSON and written back. Text goes
 * through Json::parse and a record's fromJson, and for two of the records through toJson again. A
 * missing or unknown threshold falls back to normal, while a missing or ill-typed required field
 * raises EventDecodeError.
 */
#include <gtest/gtest.h>

#include "link/core/ServiceEvents.h"

using namespace drevik::link;
using drevik::models::UserRouteStatus;

TEST(ServiceEvents, ThresholdIsReadCaseInsensitivelyWithNormalAsDefault) {
    // Only the letter case is forgiven, not the spelling: SEVERLY_EXCEEDED, spelled like the
    // enumerator, counts as unknown text and gives normal.
    const std::pair<const char*, ConsumptionThreshold> cases[] = {
        {"SEVERELY_EXCEEDED", ConsumptionThreshold::severly_exceeded},
        {"severely_Exceeded", ConsumptionThreshold::severly_exceeded},
        {"exceeded", ConsumptionThreshold::exceeded},
        {"Warning", ConsumptionThreshold::warning},
        {"CRITICAL", ConsumptionThreshold::critical},
        {"NORMAL", ConsumptionThreshold::normal},
        {"SEVERLY_EXCEEDED", ConsumptionThreshold::normal},
        {"", ConsumptionThreshold::normal},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(consumptionThresholdFromText(text), expected) << text;
    }
    // The monthly figure is the JSON integer 87, so a number without a decimal point must be
    // accepted for a double field.
    const auto withoutThreshold = DataConsumptionEventArgs::fromJson(Json::parse(
        R"({"type":"UserDataConsumptionStatus","monthlyPercentUsed":87,"dailyPercentUsed":1.5,"message":"m","isDaily":false})"));
    EXPECT_EQ(withoutThreshold.threshold, ConsumptionThreshold::normal);
    EXPECT_DOUBLE_EQ(withoutThreshold.monthlyPercentUsed, 87.0);
}

TEST(ServiceEvents, RecordsRoundTripWithTypeFirst) {
    const Json route =
        Json::parse(R"({"type":"UserRouteStatus","routeId":7,"status":"ROUTE_ACTIVE"})");
    const auto event = UserRouteEventArgs::fromJson(route);
    EXPECT_EQ(event.routeId, 7);
    EXPECT_EQ(event.status, UserRouteStatus::ROUTE_ACTIVE);
    // Comparing dumped text also checks the key order, which a comparison of values could miss.
    EXPECT_EQ(event.toJson().dump(), route.dump());
    // The input has no type key, so toJson has to supply it, ahead of isTokenValid.
    EXPECT_EQ(
        TokenManagerEventArgs::fromJson(Json::parse(R"({"isTokenValid":false})")).toJson().dump(),
        R"({"type":"UserTokenStatus","isTokenValid":false})");
}

TEST(ServiceEvents, UnreadableBodiesThrow) {
    // Each body is wrong in one way. The status is matched with its exact letter case, unlike the
    // threshold: route_active throws.
    const char* routeBodies[] = {
        R"({"routeId":1})",
        R"({"status":"ROUTE_ACTIVE"})",
        R"({"routeId":"1","status":"ROUTE_ACTIVE"})",
        R"({"routeId":1,"status":"route_active"})",
        R"({"routeId":1,"status":null})",
        R"([1])",
    };
    for (const char* body : routeBodies) {
        EXPECT_THROW(UserRouteEventArgs::fromJson(Json::parse(body)), EventDecodeError) << body;
    }
    EXPECT_THROW(TokenManagerEventArgs::fromJson(Json::parse(R"({"isTokenValid":"yes"})")),
                 EventDecodeError);
    // Only isDaily is needed to complete this body.
    EXPECT_THROW(DataConsumptionEventArgs::fromJson(
                     Json::parse(R"({"monthlyPercentUsed":1,"dailyPercentUsed":1,"message":"m"})")),
                 EventDecodeError);
}
