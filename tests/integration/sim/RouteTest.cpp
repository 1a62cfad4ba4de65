// Routes through a real drevikd-sim: their lifecycles and events, the nodes they get, starts that
// no nodes can satisfy, tunnels to the organisation's services, and lost routes with and
// without automatic retry.

#include <gtest/gtest.h>

#include <QDateTime>

#include <map>
#include <set>

#include "ConstraintJson.h"
#include "ServiceSession.h"
#include "SimInstance.h"

namespace drevik::simtest {
namespace {

// Overrides a single key of the automatic position and leaves its other fields as they were, so a
// test narrows a hop by exactly one property.
Json only(const char* key, const std::string& value) {
    Json position = automatic();
    position[key] = value;
    return position;
}

// Writes all five hops whatever the caller names, filling the rest with the automatic position.
// Naming only "pr", for example, leaves pu1, pu2, ps1 and ps2 automatic. The map is taken by
// value, so the lookup with [] works on a copy.
Json constraint(std::map<std::string, Json> positions = {}) {
    Json json = Json::object();
    for (const char* hop : {"pu1", "pu2", "ps1", "ps2", "pr"}) {
        json[hop] = positions.contains(hop) ? positions[hop] : automatic();
    }
    return json;
}

// Gives each test its own simulator and session. A test calls start first: until then the session
// pointer is null and the node pools are empty.
class SimRoutes : public ::testing::Test {
protected:
    void start(const QStringList& extra = {}) {
        // The retry delay of 400 ms is the value the back-off test expects as its first
        // current_delay_ms, so the two must change together. Extra arguments follow these
        // defaults.
        QStringList arguments{"--route-delay", "30", "--retry-delay", "400"};
        arguments << extra;
        ASSERT_TRUE(sim.start(arguments));
        session = std::make_unique<ServiceSession>(sim.rpcPath());
        ASSERT_TRUE(session->open());
        session->signIn();
        // Loads the three pools that the lookups below work on. A node listed under more than one
        // type appears in each of those pools but once in byAddress, where the last answer read
        // wins.
        for (const char* type : {"pu", "master", "holonode"}) {
            const Json answer = session->ok("get_nodes_list", {{"type", type}});
            for (const Json& node : answer["list"]) {
                pools[type].push_back(node);
                byAddress[node["address"]] = node;
            }
        }
    }

    // Returns as soon as the service has accepted the start. The route may still be pending then,
    // so callers wait for ROUTE_ACTIVE before they look at its nodes. A refused start throws from
    // ok; tests that expect a refusal use call instead.
    int startPrivacy(const Json& routeConstraint) {
        return session->ok("do_route_start",
                           {{"mode", "privacy"}, {"routeConstraint", routeConstraint}})["routeId"];
    }

    // Throws std::out_of_range for a pool name that start did not load, so a misspelt pool does
    // not pass as "not in the pool".
    bool inPool(const std::string& pool, const std::string& address) const {
        for (const Json& node : pools.at(pool)) {
            if (node["address"] == address) {
                return true;
            }
        }
        return false;
    }

    // A node of the pool for which `test` holds, active or not as asked.
    Json find(const std::string& pool, bool active,
              const std::function<bool(const Json&)>& test = {}) const {
        // The first match in the order of the service's list wins. An empty test function counts
        // as no extra condition.
        for (const Json& node : pools.at(pool)) {
            if (node["status"]["active"] == active && (!test || test(node))) {
                return node;
            }
        }
        // Becomes a JSON null, which a caller can check with is_null.
        return nullptr;
    }

    // Declared before the session, so it is destroyed after it: the client side goes away while
    // the simulator object still exists.
    SimInstance sim;
    std::unique_ptr<ServiceSession> session;
    std::map<std::string, std::vector<Json>> pools;
    // Every loaded node by its address, to turn the addresses in a route back into status and
    // location.
    std::map<std::string, Json> byAddress;
};

// Pins one hop by address, one by country and one by continent, then follows the route from start
// to removal.
TEST_F(SimRoutes, APrivacyRouteComesUpOnFiveDistinctNodesThatSatisfyItsConstraintAndGoesDown) {
    start();
    const Json entry = find("pu", true);
    // The master must differ from the entry node. Otherwise, if that node were the only master in
    // its country, pu1 would take it and leave none for ps1, as a route needs distinct nodes.
    const Json master =
        find("master", true, [&](const Json& node) { return node["address"] != entry["address"]; });
    const std::string masterCountry = master["location"]["country"];
    const int id = startPrivacy(constraint({{"pu1", only("ip", entry["address"])},
                                            {"ps1", only("country", masterCountry)},
                                            {"pr", only("continent", "Oceania")}}));
    session->waitForRouteStatus(id, "ROUTE_ACTIVE");
    // Compares the whole history, not just the last status, so a repeated or additional status
    // would fail here.
    EXPECT_EQ(session->routeStatuses(id),
              (std::vector<std::string>{"PENDING_START", "ROUTE_ACTIVE"}));

    const Json route = session->ok("get_route", {{"routeId", id}})["route"];
    EXPECT_EQ(route["mode"], "privacy");
    EXPECT_TRUE(route["service"].is_null());
    // The set drops duplicates, so a size of 5 after five inserts proves that no node serves two
    // hops.
    std::set<std::string> addresses;
    for (const char* hop : {"pu1", "pu2", "ps1", "ps2", "pr"}) {
        ASSERT_TRUE(route[hop].is_string()) << hop;
        addresses.insert(route[hop]);
        EXPECT_EQ(byAddress[route[hop]]["status"]["active"], true) << hop;
    }
    EXPECT_EQ(addresses.size(), 5u);
    EXPECT_EQ(route["pu1"], entry["address"]);
    EXPECT_TRUE(inPool("pu", route["pu2"]));
    EXPECT_TRUE(inPool("pu", route["ps2"]));
    EXPECT_TRUE(inPool("master", route["ps1"]));
    EXPECT_EQ(byAddress[route["ps1"]]["location"]["country"], masterCountry);
    EXPECT_TRUE(inPool("holonode", route["pr"]));
    EXPECT_EQ(byAddress[route["pr"]]["location"]["continent"], "Oceania");

    session->ok("do_route_stop", {{"routeId", id}});
    session->waitForRouteStatus(id, "ROUTE_INACTIVE");
    EXPECT_EQ(session->routeStatuses(id),
              (std::vector<std::string>{"PENDING_START", "ROUTE_ACTIVE", "PENDING_STOP",
                                        "ROUTE_INACTIVE"}));
    // A stopped route can still be read until clear_inactive_routes removes it. After that
    // get_route still succeeds, but with a null route.
    EXPECT_EQ(session->ok("get_route", {{"routeId", id}})["route"]["status"], "ROUTE_INACTIVE");
    session->ok("clear_inactive_routes");
    EXPECT_TRUE(session->ok("get_route", {{"routeId", id}})["route"].is_null());
    EXPECT_TRUE(session->ok("get_all_routes")["routes"].empty());
}

TEST_F(SimRoutes, ConstraintsNoNodesCanSatisfyFailTheStartWithoutARoute) {
    start();
    const std::string pu = find("pu", true)["address"];
    const Json idle = find("holonode", false);
    ASSERT_FALSE(idle.is_null()) << "the network has inactive holonodes";
    // Active on purpose, so that the refusal at ps1 comes from the node not being fit as a master
    // and not from its status.
    const Json notMaster =
        find("pu", true, [](const Json& node) { return node["masterCompatible"] == false; });
    // Each case breaks one rule and leaves the other hops automatic. In the second, the same
    // active node would suit pu1 or ps2 alone, and only its use in both makes the start
    // impossible.
    const std::vector<std::pair<const char*, Json>> cases = {
        {"an address outside the network", constraint({{"pr", only("ip", "203.0.113.1")}})},
        {"the same node twice", constraint({{"pu1", only("ip", pu)}, {"ps2", only("ip", pu)}})},
        {"a country without nodes", constraint({{"pu2", only("country", "Atlantis")}})},
        {"an inactive node", constraint({{"pr", only("ip", idle["address"])}})},
        {"a node of another pool", constraint({{"ps1", only("ip", notMaster["address"])}})},
    };
    for (const auto& [what, routeConstraint] : cases) {
        SCOPED_TRACE(what);
        const link::MethodAnswer answer = session->call(
            "do_route_start", {{"mode", "privacy"}, {"routeConstraint", routeConstraint}});
        // Must be fatal, since the next line dereferences the optional.
        ASSERT_TRUE(answer.errorClass);
        EXPECT_EQ(*answer.errorClass, link::RPCErrorClass::platform);
        EXPECT_EQ(answer.data["platform_code"], "ERR_NOT_ENOUGH_NODES");
    }
    // Checked once after the loop, so a route left behind by any of the refused starts shows up
    // here.
    EXPECT_TRUE(session->ok("get_all_routes")["routes"].empty());
}

TEST_F(SimRoutes, ATunnelReachesAnOnlineServiceOfTheOrganisationOnly) {
    start();
    const Json services = session->ok("get_user_services_accesses")["list"];
    Json online;
    Json offline;
    // Sorts the services by status; when several share one, the last in the list is kept.
    for (const Json& service : services) {
        (service["status"]["active"] == true ? online : offline) = service;
    }
    // The service and the hop rules travel inside the settings here. Europe is asked for in
    // tunnelRouteConstraint alone, while drevikRouteConstraint stays automatic, so the check on
    // pu1 looks at the field meant for tunnels.
    const Json settings = {
        {"drevikRouteConstraint", constraint()},
        {"dataSource", ""},
        {"dataSourceFilter", ""},
        {"Route", Json::object()},
        {"refreshPeriod", "Off"},
        {"startOnBoot", false},
        {"drevikServices", online},
        {"tunnelRouteConstraint", constraint({{"pu1", only("continent", "Europe")}})}};
    const int id = session->ok("do_route_start",
                               {{"mode", "tunnel"}, {"serviceConstraints", settings}})["routeId"];
    session->waitForRouteStatus(id, "ROUTE_ACTIVE");
    const Json route = session->ok("get_route", {{"routeId", id}})["route"];
    EXPECT_EQ(route["mode"], "tunnel");
    EXPECT_EQ(route["service"]["_id"], online["_id"]);
    EXPECT_TRUE(route["pr"].is_null()) << "a tunnel ends at the service";
    EXPECT_EQ(byAddress[route["pu1"]]["location"]["continent"], "Europe");

    // Uses the shorter form, with the service given directly and no constraints. An offline
    // service is refused with an sdk error, unlike the platform code for a service the user may
    // not reach.
    const link::MethodAnswer down =
        session->call("do_route_start", {{"mode", "tunnel"}, {"service", offline}});
    ASSERT_TRUE(down.errorClass);
    EXPECT_EQ(*down.errorClass, link::RPCErrorClass::sdk);
    EXPECT_EQ(down.data["code"], 1040);

    // A copy of the online service with only its id changed, so the refusal rests on the id and
    // not on the status.
    Json stranger = online;
    stranger["_id"] = "000000000000000000000000";
    const link::MethodAnswer refused =
        session->call("do_route_start", {{"mode", "tunnel"}, {"service", stranger}});
    ASSERT_TRUE(refused.errorClass);
    EXPECT_EQ(refused.data["platform_code"], "ERR_USER_NOT_PERMITTED");
}

// Runs two tunnels side by side, so that each effect on the wiki can be checked against a service
// that should stay as it was.
TEST_F(SimRoutes, AServiceTakenOfflineStopsItsTunnelAndRefusesNewOnesUntilItIsBack) {
    start();
    const Json services = session->ok("get_user_services_accesses")["list"];
    Json wiki;
    Json git;
    for (const Json& service : services) {
        if (service["nickname"] == "Team Wiki") {
            wiki = service;
        } else if (service["nickname"] == "Git Server") {
            git = service;
        }
    }
    ASSERT_TRUE(wiki.is_object() && git.is_object());
    const std::string wikiId = wiki["_id"];
    const int wikiRoute =
        session->ok("do_route_start", {{"mode", "tunnel"}, {"service", wiki}})["routeId"];
    const int gitRoute =
        session->ok("do_route_start", {{"mode", "tunnel"}, {"service", git}})["routeId"];
    session->waitForRouteStatus(wikiRoute, "ROUTE_ACTIVE");
    session->waitForRouteStatus(gitRoute, "ROUTE_ACTIVE");

    // The malformed commands come first and must change nothing: both tunnels are already up, and
    // the list is compared with the earlier one further down.
    EXPECT_EQ(sim.control("service-status nothing-like-it offline"),
              "error: no service with id nothing-like-it");
    EXPECT_EQ(sim.control("service-status " + wikiId + " sideways"),
              "error: service-status <id> online|offline | service-status reset");
    ASSERT_EQ(sim.control("service-status " + wikiId + " offline"), "ok");
    // No stop is requested; taking the service offline has to bring the tunnel down by itself.
    session->waitForRouteStatus(wikiRoute, "ROUTE_INACTIVE");
    const Json listed = session->ok("get_user_services_accesses")["list"];
    // The loop below pairs old and new entries by index, so the sizes must match and the service
    // must keep the order of its list.
    ASSERT_EQ(listed.size(), services.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // The others keep their state (one is offline from the start).
        const bool expected = listed[i]["_id"] != wikiId && services[i]["status"]["active"];
        EXPECT_EQ(listed[i]["status"]["active"], expected) << listed[i]["nickname"];
    }
    const link::MethodAnswer refused =
        session->call("do_route_start", {{"mode", "tunnel"}, {"service", wiki}});
    ASSERT_TRUE(refused.errorClass);
    EXPECT_EQ(*refused.errorClass, link::RPCErrorClass::sdk);
    // Another service's tunnel is not touched.
    EXPECT_EQ(session->ok("get_route", {{"routeId", gitRoute}})["route"]["status"], "ROUTE_ACTIVE");

    // Each tunnel's traffic goes to its own service alone.
    const Json entries = session->ok(
        "get_traffic_logs",
        {{"timestampStart", 0},
         {"timestampEnd", QDateTime::currentMSecsSinceEpoch()}})["trafficLogs"]["route_entries"];
    // The sets merge repeated visits, so each route must show exactly one address. A route with no
    // entries gives an empty set and fails the comparison.
    std::map<int, std::set<std::string>> visited;
    for (const Json& entry : entries) {
        for (const Json& place : entry["visited"]) {
            visited[entry["route_id"].get<int>()].insert(place["service"].get<std::string>());
        }
    }
    EXPECT_EQ(visited[wikiRoute], (std::set<std::string>{"10.20.0.11"}));
    EXPECT_EQ(visited[gitRoute], (std::set<std::string>{"10.20.0.12"}));

    // A service may be renamed to any text; the reset brings the published names back too.
    EXPECT_EQ(sim.control("service-name nothing-like-it \"x\""),
              "error: no service with id nothing-like-it");
    EXPECT_EQ(sim.control("service-name " + wikiId + " not-json"),
              "error: service-name <id> <json string>");
    ASSERT_EQ(sim.control("service-name " + wikiId + " \"<b>Wiki</b>\\u0007\""), "ok");
    EXPECT_EQ(session->ok("get_user_services_accesses")["list"][0]["nickname"], "<b>Wiki</b>\a");

    ASSERT_EQ(sim.control("service-status reset"), "ok");
    // Compares complete lists, so status, names and order must all be back to the first answer.
    EXPECT_EQ(session->ok("get_user_services_accesses")["list"], services);
    // Sends the same service object that was refused while offline.
    const int again =
        session->ok("do_route_start", {{"mode", "tunnel"}, {"service", wiki}})["routeId"];
    session->waitForRouteStatus(again, "ROUTE_ACTIVE");
}

TEST_F(SimRoutes, ALostRouteRetriesOnADoublingBackoffWithTheKillSwitch) {
    start();
    session->ok("do_set_connection_settings", {{"autoReconnect", true}, {"killSwitch", true}});
    const int id = startPrivacy(constraint());
    session->waitForRouteStatus(id, "ROUTE_ACTIVE");

    // The first retry fails, the second succeeds.
    ASSERT_EQ(sim.control("lose-route " + std::to_string(id) + " 1"), "ok");
    // Stops at the first pending status, so that the query below falls within the 400 ms before
    // the first retry and sees attempt 1.
    session->waitForEvent([&](const Json& event) {
        return event.value("routeId", -1) == id &&
               event.value("status", "") == "PENDING_RECONNECTION";
    });
    const Json first = session->ok("get_auto_reconnect_status", {{"routeId", id}});
    EXPECT_EQ(first["current_attempt"], 1);
    EXPECT_EQ(first["current_delay_ms"], 400);
    EXPECT_EQ(first["max_attempts"], 5);
    const QDateTime began = QDateTime::fromString(
        QString::fromStdString(first["time_of_last_attempt"]), Qt::ISODateWithMs);
    ASSERT_TRUE(began.isValid());
    // Allows the 400 ms delay plus 5 seconds for a slow machine.
    EXPECT_LE(began.msecsTo(QDateTime::currentDateTimeUtc()), 400 + 5000);

    // Finds the second ROUTE_ACTIVE, because the earlier waits have already consumed the first.
    session->waitForRouteStatus(id, "ROUTE_ACTIVE");
    // The loss itself gives the first RECONNECTING_WITH_KILLSW. Each pending and reconnecting pair
    // after it is one retry: the first pair fails, the second ends in ROUTE_ACTIVE.
    EXPECT_EQ(session->routeStatuses(id),
              (std::vector<std::string>{"PENDING_START", "ROUTE_ACTIVE", "RECONNECTING_WITH_KILLSW",
                                        "PENDING_RECONNECTION", "RECONNECTING_WITH_KILLSW",
                                        "PENDING_RECONNECTION", "RECONNECTING_WITH_KILLSW",
                                        "ROUTE_ACTIVE"}));
    const Json after = session->ok("get_auto_reconnect_status", {{"routeId", id}});
    // A successful reconnect sets the attempt counter back to 0.
    EXPECT_EQ(after["current_attempt"], 0);
}

TEST_F(SimRoutes, ARouteThatKeepsFailingGivesUpAfterTheMaximumNumberOfRetries) {
    start();
    session->ok("set_max_auto_reconnection", {{"maxAutoReconnect", 2}});
    session->ok("do_set_connection_settings", {{"autoReconnect", true}, {"killSwitch", false}});
    const int id = startPrivacy(constraint());
    session->waitForRouteStatus(id, "ROUTE_ACTIVE");
    ASSERT_EQ(sim.control("lose-route " + std::to_string(id) + " always"), "ok");
    session->waitForRouteStatus(id, "ROUTE_INACTIVE");
    // With a maximum of 2, two pending and reconnecting pairs follow the loss before the route
    // goes inactive. Without the kill switch the status is plain RECONNECTING.
    EXPECT_EQ(session->routeStatuses(id),
              (std::vector<std::string>{"PENDING_START", "ROUTE_ACTIVE", "RECONNECTING",
                                        "PENDING_RECONNECTION", "RECONNECTING",
                                        "PENDING_RECONNECTION", "RECONNECTING", "ROUTE_INACTIVE"}));
}

// Leaves the connection settings untouched, so it also relies on automatic retry being off by
// default.
TEST_F(SimRoutes, WithoutAutomaticRetryALostRouteGoesDown) {
    start();
    const int id = startPrivacy(constraint());
    session->waitForRouteStatus(id, "ROUTE_ACTIVE");
    EXPECT_EQ(sim.control("lose-route 999"), "error: no route 999");
    ASSERT_EQ(sim.control("lose-route " + std::to_string(id)), "ok");
    session->waitForRouteStatus(id, "ROUTE_INACTIVE");
    // RECONNECTING is still reported once for the loss, but no PENDING_RECONNECTION follows, as no
    // retry is scheduled.
    EXPECT_EQ(session->routeStatuses(id),
              (std::vector<std::string>{"PENDING_START", "ROUTE_ACTIVE", "RECONNECTING",
                                        "ROUTE_INACTIVE"}));
    // The route still exists but is inactive, so the error differs from the one for an unknown id.
    EXPECT_EQ(sim.control("lose-route " + std::to_string(id)),
              "error: route " + std::to_string(id) + " is not active");
}

TEST_F(SimRoutes, AChaosRateLosesActiveRoutesByItself) {
    start();
    const int id = startPrivacy(constraint());
    session->waitForRouteStatus(id, "ROUTE_ACTIVE");
    // About one loss per millisecond of activity.
    ASSERT_EQ(sim.control("chaos-rate 3600000"), "ok");
    // RECONNECTING is the first status after a loss, so it is enough to show that one happened
    // without lose-route.
    session->waitForRouteStatus(id, "RECONNECTING");
}

}  // namespace
}  // namespace drevik::simtest
