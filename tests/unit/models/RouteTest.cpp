#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Records.h"
#include "models/DrevikRoute.h"
#include "models/JsonDecodeError.h"

using namespace drevik::models;
using drevik::test::routeRecord;
using drevik::test::serviceRecord;

namespace {

TEST(DrevikRoute, ModeIgnoresCaseAndFallsBackToPrivacy) {
    const struct {
        Json mode;
        DrevikMode expected;
    } cases[] = {
        {"tunnel", DrevikMode::tunnel},    {"TUNNEL", DrevikMode::tunnel},
        {"Privacy", DrevikMode::privacy},  {"DrevikMode.tunnel", DrevikMode::privacy},
        {"anything", DrevikMode::privacy}, {nullptr, DrevikMode::privacy},
    };
    for (const auto& row : cases) {
        Json json = routeRecord();
        json["mode"] = row.mode;
        EXPECT_EQ(DrevikRoute::fromJson(json).mode, row.expected) << row.mode.dump();
    }
}

TEST(DrevikRoute, StatusMustBeAnExactName) {
    for (const Json& status : {Json("route_active"), Json("ACTIVE"), Json(1), Json()}) {
        Json json = routeRecord();
        json["status"] = status;
        try {
            DrevikRoute::fromJson(json);
            FAIL() << status.dump();
        } catch (const JsonDecodeError& error) {
            EXPECT_EQ(error.record(), "DrevikRoute");
            EXPECT_EQ(error.key(), "status");
        }
    }
    EXPECT_EQ(DrevikRoute::fromJson(routeRecord()).status, UserRouteStatus::ROUTE_ACTIVE);
}

TEST(DrevikRoute, WritesKeysInOrderWithTheQualifiedMode) {
    Json json = routeRecord();
    json["mode"] = "tunnel";
    json["service"] = serviceRecord();
    json.erase("pr");
    const DrevikRoute route = DrevikRoute::fromJson(json);
    const Json written = route.toJson();

    std::vector<std::string> keys;
    for (const auto& [key, value] : written.items()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "pu1", "pu2", "ps1", "ps2", "pr", "status",
                                              "service", "mode"}));
    EXPECT_EQ(written["mode"], "DrevikMode.tunnel");
    EXPECT_TRUE(written["pr"].is_null());
    EXPECT_EQ(written["service"], serviceRecord());

    const DrevikRoute readBack = DrevikRoute::fromJson(written);
    EXPECT_EQ(readBack.mode, DrevikMode::privacy);
    EXPECT_EQ(readBack.service->id, "svc-1");
}

TEST(DrevikRoute, KindOfRoute) {
    DrevikRoute provisionalPrivacy;
    DrevikRoute withHolonode;
    withHolonode.pr = "5.5.5.5";
    withHolonode.mode = DrevikMode::tunnel;
    DrevikRoute tunnel;
    tunnel.mode = DrevikMode::tunnel;
    DrevikRoute toService;
    toService.service = DrevikTenantAccess::fromJson(serviceRecord());

    EXPECT_TRUE(provisionalPrivacy.isPrivacyRoute());
    EXPECT_FALSE(provisionalPrivacy.isServiceRoute());
    EXPECT_TRUE(withHolonode.isPrivacyRoute());
    EXPECT_FALSE(withHolonode.isServiceRoute());
    EXPECT_TRUE(tunnel.isServiceRoute());
    EXPECT_FALSE(tunnel.isPrivacyRoute());
    EXPECT_TRUE(toService.isServiceRoute());
    EXPECT_FALSE(toService.isPrivacyRoute());
}

TEST(DrevikRoute, IdIsARequiredInteger) {
    for (const Json& id : {Json(), Json("4"), Json(4.5)}) {
        Json json = routeRecord();
        json["id"] = id;
        EXPECT_THROW(DrevikRoute::fromJson(json), JsonDecodeError) << id.dump();
    }
}

}  // namespace
