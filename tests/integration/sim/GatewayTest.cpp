// The gateway mode through a real drevikd-sim: switching it on starts no route of its own; the
// client's privacy route in the gateway's mode carries the data sources and is logged as the
// gateway's run; a start can be made to fail; a gateway stored to start with the service comes
// back with its own reconnection settings.

#include <gtest/gtest.h>

#include "ConstraintJson.h"
#include "ServiceSession.h"
#include "SimInstance.h"
#include "support/AwaitTask.h"

namespace drevik::simtest {
namespace {

// The simulator is started with this fixed list, so the tests do not depend on the interfaces of
// the machine. Requests go over RPC, while the verdict mostly comes from the "status" control
// command, which tells a route's origin: "gateway" or "access". A privacy route becomes the
// gateway's only if the application mode was saved as "brelloc", the gateway was switched on and
// no gateway route is running yet. The last test stops and restarts the same simulator to see what
// was stored.
constexpr const char* kSources = "network_interface_eth0,local_traffic_capture";

class SimGateway : public ::testing::Test {
protected:
    void start() {
        ASSERT_TRUE(sim.start(
            {"--route-delay", "30", "--retry-delay", "2000", "--data-sources", kSources}));
        open();
    }
    void open() {
        session = std::make_unique<ServiceSession>(sim.rpcPath());
        ASSERT_TRUE(session->open());
    }
    // The reply is "ok " followed by JSON, so parsing begins at the fourth character. rfind with
    // position 0 is a test for a prefix. The check does not abort, because gtest's fatal
    // assertions cannot be used in a function that returns a value.
    Json status() {
        const std::string line = sim.control("status");
        EXPECT_EQ(line.rfind("ok ", 0), 0u) << line;
        return Json::parse(line.substr(3));
    }
    // The answer is returned unchecked so that callers can also test a refusal. Braces around a
    // single name still make a JSON array, so {"network_interface_eth0"} is sent with a count of
    // 1.
    link::MethodAnswer switchOn(const Json& sources) {
        return session->call("do_brelloc_mode_start_with_dataSources",
                             {{"dataSourceCount", sources.size()}, {"datasources", sources}});
    }
    // The id comes back before the route is up; callers wait for ROUTE_ACTIVE before they look at
    // its origin.
    int startPrivacy() {
        return session->ok("do_route_start",
                           {{"mode", "privacy"}, {"routeConstraint", allAutomatic()}})["routeId"];
    }

    SimInstance sim;
    // Held by pointer so that a test can drop it before stopping the simulator and open a new one
    // after. Declared after sim, it is also destroyed first.
    std::unique_ptr<ServiceSession> session;
};

TEST_F(SimGateway, SwitchingOnStartsNoRouteAndTheClientsRouteIsTheGateways) {
    start();
    session->signIn();
    session->ok("save_application_mode", {{"applicationMode", "brelloc"}});
    const link::MethodAnswer on = switchOn({"network_interface_eth0", "local_traffic_capture"});
    ASSERT_FALSE(on.errorClass) << on.data.dump();
    EXPECT_EQ(on.data["startResponse"], true);
    EXPECT_TRUE(session->ok("get_all_routes")["routes"].empty()) << "no route of its own";
    EXPECT_EQ(status()["gateway"]["dataSources"],
              Json({"network_interface_eth0", "local_traffic_capture"}));

    const int id = startPrivacy();
    session->waitForRouteStatus(id, "ROUTE_ACTIVE");
    Json now = status();
    ASSERT_EQ(now["routes"].size(), 1u);
    EXPECT_EQ(now["routes"][0]["origin"], "gateway");
    EXPECT_EQ(now["gateway"]["routeId"], id);
    const Json log = session->ok("get_action_log")["actionLogs"];
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back()["route"]["name"], "Brelloc");

    // While the gateway's route runs, a second privacy route is an ordinary one.
    const int other = startPrivacy();
    session->waitForRouteStatus(other, "ROUTE_ACTIVE");
    EXPECT_EQ(status()["routes"][1]["origin"], "access");
    session->ok("do_route_stop", {{"routeId", other}});

    // Stopping the gateway also ends its route, with no do_route_stop from the client.
    EXPECT_EQ(session->ok("do_brelloc_mode_stop")["brellocStopResponse"], true);
    session->waitForRouteStatus(id, "ROUTE_INACTIVE");
    now = status();
    EXPECT_EQ(now["gateway"]["on"], false);
    // Off, the next privacy route is the access route again.
    session->waitForRouteStatus(startPrivacy(), "ROUTE_ACTIVE");
    EXPECT_EQ(status()["routes"].back()["origin"], "access");
}

// The gateway is on, but the application mode was never saved as "brelloc", and that alone leaves
// the route an access route. Switching on with no data source at all is accepted.
TEST_F(SimGateway, OutsideTheGatewaysModeAPrivacyRouteIsTheAccessRoute) {
    start();
    session->signIn();
    ASSERT_FALSE(switchOn(Json::array()).errorClass);
    const int id = startPrivacy();
    session->waitForRouteStatus(id, "ROUTE_ACTIVE");
    EXPECT_EQ(status()["routes"][0]["origin"], "access");
}

TEST_F(SimGateway, AStartAskedToFailFailsOnceAndLeavesTheGatewayOff) {
    start();
    session->signIn();
    // Without a number the command spoils one start: the first attempt below fails and the second
    // succeeds.
    EXPECT_EQ(sim.control("gateway-start-fails"), "ok");
    const link::MethodAnswer failed = switchOn({"network_interface_eth0"});
    ASSERT_TRUE(failed.errorClass);
    EXPECT_EQ(*failed.errorClass, link::RPCErrorClass::sdk);
    EXPECT_EQ(status()["gateway"]["on"], false);
    EXPECT_FALSE(switchOn({"network_interface_eth0"}).errorClass);
    EXPECT_EQ(status()["gateway"]["on"], true);

    EXPECT_EQ(sim.control("gateway-start-fails 2"), "ok");
    EXPECT_EQ(sim.control("clear-faults"), "ok");
    EXPECT_FALSE(switchOn({"network_interface_eth0"}).errorClass) << "clear-faults withdraws it";
    // With position 0, rfind can only return 0 or npos, so this again checks that the reply begins
    // with "error".
    EXPECT_NE(sim.control("gateway-start-fails -1").rfind("error", 0), std::string::npos);
}

TEST_F(SimGateway, AGatewayStartedWithTheServiceRetriesWithItsOwnSettings) {
    start();
    session->signIn();
    // The gateway's route runs with automatic retry; the access route's pair stays off.
    session->ok("do_set_connection_settings", {{"autoReconnect", true}, {"killSwitch", false}});
    session->ok("save_application_mode", {{"applicationMode", "brelloc"}});
    ASSERT_FALSE(switchOn({"network_interface_eth0"}).errorClass);
    const int id = startPrivacy();
    session->waitForRouteStatus(id, "ROUTE_ACTIVE");
    // startOnBoot is what brings the route back below with no sign-in and no start request from
    // the client. The record is stored while autoReconnect is true, before the next call turns it
    // off.
    session->ok("do_set_brelloc_route_constraint", {{"command", "add"},
                                                    {"brellocRouteConstraint",
                                                     {{"drevikRouteConstraint", allAutomatic()},
                                                      {"dataSource", "network_interface_eth0"},
                                                      {"isRoutertrafficEnabled", true},
                                                      {"drevikRoute", nullptr},
                                                      {"startOnBoot", true}}}});
    session->ok("do_set_connection_settings", {{"autoReconnect", false}, {"killSwitch", false}});
    session.reset();
    ASSERT_EQ(sim.terminate(), 0);

    ASSERT_TRUE(
        sim.start({"--route-delay", "30", "--retry-delay", "2000", "--data-sources", kSources}));
    open();
    Json now;
    // The service starts this route by itself, perhaps before the session is open, so the state is
    // polled and not awaited as an event.
    ASSERT_TRUE(test::waitUntil([&] {
        now = status();
        return now["routes"].size() == 1 && now["routes"][0]["status"] == "ROUTE_ACTIVE";
    }));
    EXPECT_EQ(now["routes"][0]["origin"], "gateway");
    EXPECT_EQ(now["gateway"]["dataSources"],
              Json({"network_interface_eth0", "local_traffic_capture"}));
    const int booted = now["routes"][0]["id"];
    const Json record = session->ok("get_brelloc_route_constraint")["brellocRouteConstraint"];
    EXPECT_EQ(record["drevikRoute"]["id"], booted);

    // With "all" the reply also gives the number of routes lost. RECONNECTING shows that the retry
    // setting survived, although the last value sent before the restart was false.
    ASSERT_EQ(sim.control("lose-route all"), "ok 1");
    session->waitForRouteStatus(booted, "RECONNECTING");
}

}  // namespace
}  // namespace drevik::simtest
