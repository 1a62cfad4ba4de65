#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/DrevikRouteConstraint.h"
#include "models/JsonDecodeError.h"

using namespace drevik::models;

namespace {

DrevikNodeConstraint byIp(const char* ip) {
    return {std::nullopt, ip, std::nullopt};
}
DrevikNodeConstraint byCountry(const char* country) {
    return {country, std::nullopt, std::nullopt};
}

TEST(DrevikNodeConstraint, WritesAllThreeKeysInOrder) {
    EXPECT_EQ(DrevikNodeConstraint{}.toJson().dump(),
              R"({"country":null,"ip":null,"continent":null})");
    const DrevikNodeConstraint constraint{"France", "1.2.3.4", "Europe"};
    EXPECT_EQ(constraint.toJson().dump(),
              R"({"country":"France","ip":"1.2.3.4","continent":"Europe"})");
    EXPECT_EQ(DrevikNodeConstraint::fromJson(constraint.toJson()), constraint);
}

TEST(DrevikRouteConstraint, StartOnBootOnlyWhenAskedFor) {
    DrevikRouteConstraint constraint;
    constraint.startOnBoot = true;
    const std::string automatic = R"({"country":null,"ip":null,"continent":null})";
    const std::string positions = "\"pu1\":" + automatic + ",\"pu2\":" + automatic +
                                  ",\"ps1\":" + automatic + ",\"ps2\":" + automatic +
                                  ",\"pr\":" + automatic;
    EXPECT_EQ(constraint.toJson().dump(), "{" + positions + "}");
    EXPECT_EQ(constraint.toJson(true).dump(), "{" + positions + ",\"start_on_boot\":true}");

    EXPECT_TRUE(DrevikRouteConstraint::fromJson(constraint.toJson(true)).startOnBoot);
    EXPECT_FALSE(DrevikRouteConstraint::fromJson(constraint.toJson()).startOnBoot);
}

TEST(DrevikRouteConstraint, PositionsAreRequiredObjects) {
    Json json = DrevikRouteConstraint{}.toJson();
    json.erase("ps2");
    EXPECT_THROW(DrevikRouteConstraint::fromJson(json), JsonDecodeError);
    json["ps2"] = "automatic";
    EXPECT_THROW(DrevikRouteConstraint::fromJson(json), JsonDecodeError);
}

TEST(DrevikRouteConstraint, CloneDropsStartOnBootAndKeepsPositions) {
    DrevikRouteConstraint constraint;
    constraint.pu1 = byIp("1.1.1.1");
    constraint.pr = byCountry("Japan");
    constraint.startOnBoot = true;
    const DrevikRouteConstraint copy = constraint.clone();
    EXPECT_FALSE(copy.startOnBoot);
    EXPECT_EQ(copy.pu1, constraint.pu1);
    EXPECT_EQ(copy.pr, constraint.pr);
}

TEST(DrevikRouteConstraint, DuplicatedNodes) {
    DrevikRouteConstraint sameNode;
    sameNode.pu1 = byIp("5.5.5.5");
    sameNode.ps2 = byIp("5.5.5.5");

    DrevikRouteConstraint sameCountry;
    for (NodeRole role : kNodeRoles) {
        sameCountry.at(role) = byCountry("Germany");
    }

    DrevikRouteConstraint distinct;
    distinct.pu1 = byIp("1.1.1.1");
    distinct.pu2 = byIp("2.2.2.2");
    distinct.pr = byIp("3.3.3.3");

    EXPECT_TRUE(sameNode.hasDuplicatedNodes());
    EXPECT_FALSE(sameCountry.hasDuplicatedNodes());
    EXPECT_FALSE(DrevikRouteConstraint{}.hasDuplicatedNodes());
    EXPECT_FALSE(distinct.hasDuplicatedNodes());
}

TEST(DrevikRouteConstraint, RolesMapToPositions) {
    DrevikRouteConstraint constraint;
    constraint.at(NodeRole::slave) = byIp("2.0.0.2");
    constraint.at(NodeRole::master) = byIp("1.0.0.1");
    constraint.at(NodeRole::holo) = byIp("9.0.0.9");
    EXPECT_EQ(constraint.ps2.ip, "2.0.0.2");
    EXPECT_EQ(constraint.ps1.ip, "1.0.0.1");
    EXPECT_EQ(constraint.pr.ip, "9.0.0.9");
}

}  // namespace
