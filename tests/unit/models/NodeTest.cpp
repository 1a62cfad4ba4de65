#include <gtest/gtest.h>

#include <unordered_set>

#include <nlohmann/json.hpp>

#include "models/DrevikNodePool.h"
#include "models/JsonDecodeError.h"

using namespace drevik::models;

namespace {

Json nodeRecord(const std::string& id, const std::string& address, const std::string& country,
                const std::string& continent = "Europe") {
    Json json = Json::object();
    json["_id"] = id;
    json["address"] = address;
    json["masterCompatible"] = true;
    json["status"] = Json::parse(R"({"active":true})");
    json["location"] = {{"country", country}, {"continent", continent}, {"lat", 48}, {"lng", 2.35}};
    return json;
}

DrevikNode node(const std::string& id, const std::string& address, const std::string& country,
                const std::string& continent = "Europe") {
    return DrevikNode::fromJson(nodeRecord(id, address, country, continent));
}

TEST(DrevikNode, ReadsNestedStatusAndLocation) {
    const DrevikNode paris = node("n1", "1.1.1.1", "France");
    EXPECT_EQ(paris.country, "France");
    EXPECT_DOUBLE_EQ(paris.lat, 48);
    EXPECT_DOUBLE_EQ(paris.lng, 2.35);
    EXPECT_TRUE(paris.active);
    EXPECT_EQ(paris.toJson(), nodeRecord("n1", "1.1.1.1", "France"));
    EXPECT_EQ(paris.toString(),
              "{id: n1, address: 1.1.1.1, master: true, active: true, country: France, "
              "continent: Europe}");
}

TEST(DrevikNode, MissingPartsFail) {
    for (const char* path : {"/status", "/status/active", "/location", "/location/lng",
                             "/location/country", "/masterCompatible"}) {
        Json json = nodeRecord("n1", "1.1.1.1", "France");
        Json::json_pointer pointer(path);
        json[pointer.parent_pointer()].erase(pointer.back());
        EXPECT_THROW(DrevikNode::fromJson(json), JsonDecodeError) << path;
    }
}

TEST(DrevikNode, EqualAndHashedByAddress) {
    const DrevikNode a = node("n1", "1.1.1.1", "France");
    const DrevikNode b = node("n2", "1.1.1.1", "Spain");
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<DrevikNode>{}(a), std::hash<DrevikNode>{}(b));
    EXPECT_EQ((std::unordered_set<DrevikNode>{a, b}).size(), 1u);
    EXPECT_NE(a, node("n1", "1.1.1.2", "France"));
}

TEST(DrevikNodePool, DerivedListsPerRole) {
    const DrevikNodePool pool = DrevikNodePool::poolFromAnswers({
        {node("p1", "1.0.0.1", "France"), node("p2", "1.0.0.2", "Spain"),
         node("p3", "1.0.0.3", "France", "Europe")},
        {node("m1", "2.0.0.1", "Japan", "Asia"), node("dup", "1.0.0.2", "Spain")},
        {node("h1", "3.0.0.1", "Brazil", "South America")},
    });
    EXPECT_EQ(pool.countryList(NodeRole::pu1), (std::vector<std::string>{"France", "Spain"}));
    EXPECT_EQ(pool.countryList(NodeRole::slave), pool.countryList(NodeRole::pu1));
    EXPECT_EQ(pool.countryList(NodeRole::holo), (std::vector<std::string>{"Brazil"}));
    EXPECT_EQ(pool.continentList(NodeRole::master), (std::vector<std::string>{"Asia", "Europe"}));
    EXPECT_EQ(pool.nodePool(NodeRole::master).size(), 2u);

    std::vector<std::string> ids;
    for (const DrevikNode& n : pool.allNodes()) {
        ids.push_back(n.id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"p1", "p2", "p3", "m1", "h1"}));

    EXPECT_EQ(pool.nodeByAddress("1.0.0.2").id, "p2");
    const DrevikNode unknown = pool.nodeByAddress("9.9.9.9");
    EXPECT_EQ(unknown.address, "9.9.9.9");
    EXPECT_EQ(unknown.country, "unknown");
    EXPECT_EQ(unknown.continent, "unknown");
    EXPECT_EQ(unknown.id, "");
}

TEST(DrevikNodePool, MissingListsAreEmpty) {
    const DrevikNodePool pool = DrevikNodePool::poolFromAnswers({{node("p1", "1.0.0.1", "X")}});
    EXPECT_TRUE(pool.nodePool(NodeRole::holo).empty());
    EXPECT_TRUE(pool.countryList(NodeRole::master).empty());
}

}  // namespace
