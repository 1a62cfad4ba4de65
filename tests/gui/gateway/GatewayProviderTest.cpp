// The gateway controller against drevikd-sim: the data sources, the stored record, the two
// switches, and starting and stopping the gateway with its route.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "../access/AccessFixture.h"
#include "GatewayFixture.h"
#include "link/RPCClient.h"
#include "providers/BrellocProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "runtime/DrevikPreferences.h"
#include "support/AwaitTask.h"

using namespace drevik;
using namespace std::chrono_literals;
using models::Json;
using models::NodeRole;
using models::UserRouteStatus;

namespace {

// Drives the provider directly, with no page shown. One call both starts and stops the gateway, so
// the outcome of a press depends on the state before it.
class GatewayProviderTest : public test::GatewaySuite {
protected:
    // An empty result means there was nothing to alert about. That covers a successful press and
    // also one that was ignored.
    std::optional<QString> press() {
        return test::await(gateway().connectOrDisconnect(), 20s).alert;
    }
    // Polled, because the route's status may still change after the press itself has returned.
    bool reaches(UserRouteStatus status) {
        return test::waitUntil([&] { return gateway().routeStatus() == status; }, 15s);
    }
    // Starts, waits until connected and checks that exactly the gateway's route runs.
    int startAndCheckOneRoute() {
        const auto alert = press();
        // The streamed text is evaluated only if the check fails, so alert is dereferenced only
        // when it holds a value.
        EXPECT_FALSE(alert) << alert->toStdString();
        EXPECT_TRUE(reaches(UserRouteStatus::ROUTE_ACTIVE));
        const Json status = serviceStatus();
        EXPECT_EQ(runningRoutes(), 1) << status.dump();
        const auto route = gateway().route();
        // EXPECT checks do not end the function, so this return keeps the lines below from reading
        // an empty optional. ASSERT is no option in a function that returns a value.
        if (!route) {
            ADD_FAILURE() << "no gateway route";
            return -1;
        }
        EXPECT_EQ(status["gateway"]["routeId"], route->id);
        EXPECT_EQ(status["routes"].back()["origin"], "gateway");
        // The same id has to turn up in the provider, the service's status and the stored record.
        // The default route lets a missing one fail the comparison instead of throwing.
        EXPECT_EQ(storedRecord().drevikRoute.value_or(models::DrevikRoute{}).id, route->id);
        return route->id;
    }
    // Expects a running gateway, since the same press would start a stopped one.
    void stopAndCheckNothingRuns() {
        const auto alert = press();
        EXPECT_FALSE(alert) << alert->toStdString();
        EXPECT_TRUE(reaches(UserRouteStatus::ROUTE_INACTIVE));
        EXPECT_TRUE(test::waitUntil([&] { return runningRoutes() == 0; }, 10s));
        EXPECT_EQ(serviceStatus()["gateway"]["on"], false);
        EXPECT_FALSE(storedRecord().drevikRoute);
        // The provider's own copy of the record must lose the route too, not just the service's.
        EXPECT_FALSE(gateway().brellocConstraint().drevikRoute);
    }
};

TEST_F(GatewayProviderTest, TheRoutersTrafficIsNeverAmongTheDataSources) {
    test::await(gateway().fetchData());
    // The service offers three sources; the local capture is left out and the other two keep their
    // order.
    EXPECT_EQ(gateway().dataSourcePool(), (std::vector<std::string>{kEth0, kWlan0}));
    EXPECT_FALSE(access().allNodes().empty()) << "the node lists come with the data sources";
}

// An empty source adds nothing to the list and the router's traffic goes last: eth0 with the
// traffic on gives eth0, local; an empty source with it off gives an empty list.
TEST_F(GatewayProviderTest, AStartCarriesTheChosenDataSourcesAndOneRoute) {
    struct Case {
        const char* name;
        std::string source;
        bool routerTraffic;
        Json expected;
    };
    const Case cases[] = {
        {"nothing chosen", "", false, Json::array()},
        {"an interface and the router's traffic", kEth0, true, Json({kEth0, kLocal})},
        {"the router's traffic alone", "", true, Json({kLocal})},
        {"an interface alone", kWlan0, false, Json({kWlan0})},
    };
    test::await(gateway().fetchData());
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Both values are set in each round because the record keeps those of the round before.
        // Without this, the third case would still carry eth0.
        test::await(gateway().setDataSourceConstraint(each.source));
        test::await(gateway().setRouterTrafficCapture(each.routerTraffic));
        startAndCheckOneRoute();
        EXPECT_EQ(serviceStatus()["gateway"]["dataSources"], each.expected);
        EXPECT_EQ(shell().context().global().applicationMode(), models::ApplicationMode::brelloc);
        stopAndCheckNothingRuns();
    }
}

TEST_F(GatewayProviderTest, DuplicatedNodesAlertAfterTheModeIsSetAndStartNothing) {
    // Fills the node pools, as front() below needs at least one entry.
    test::await(access().fetchData());
    const std::string address = access().nodePool(NodeRole::pu1).front().address;
    models::DrevikNodeConstraint same;
    same.ip = address;
    test::await(gateway().setNodeConstraint(NodeRole::pu1, same));
    test::await(gateway().setNodeConstraint(NodeRole::slave, same));

    EXPECT_EQ(press(), QString("Error: You have duplicated nodes"));
    // SetUp left the service in invisibleAccess, so this value shows that the press had already
    // switched the mode when the duplicate stopped it.
    EXPECT_EQ(test::await(rpc().getApplicationMode()), models::ApplicationMode::brelloc);
    EXPECT_EQ(shell().context().global().applicationMode(), models::ApplicationMode::brelloc);
    EXPECT_EQ(runningRoutes(), 0);
    EXPECT_EQ(serviceStatus()["gateway"]["on"], false);
    EXPECT_EQ(gateway().routeStatus(), UserRouteStatus::ROUTE_INACTIVE);
}

TEST_F(GatewayProviderTest, AFailedGatewayStartAfterAnEarlierOneStartsNoRoute) {
    test::await(gateway().setDataSourceConstraint(kEth0));
    startAndCheckOneRoute();
    stopAndCheckNothingRuns();
    // The stop's answer says a gateway was running; none runs now.
    EXPECT_FALSE(gateway().brellocStarted());

    // Applies to the next start only: the last start in this test succeeds with no command to undo
    // it.
    ASSERT_TRUE(sim().control().ok("gateway-start-fails"));
    const auto alert = press();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->startsWith("Error: ")) << alert->toStdString();
    // Rules out the duplicate check as the source of the alert, so the error comes from the start
    // itself.
    EXPECT_NE(*alert, QString("Error: You have duplicated nodes"));
    test::drainEvents();
    EXPECT_EQ(runningRoutes(), 0) << "a route with no gateway behind it";
    EXPECT_EQ(gateway().routeStatus(), UserRouteStatus::ROUTE_INACTIVE);
    EXPECT_FALSE(storedRecord().drevikRoute);

    // The failure passes: the next start runs as before.
    startAndCheckOneRoute();
}

TEST_F(GatewayProviderTest, ASecondPressWhileAStartIsUnderWayStartsNothing) {
    // Slows the start request so that the second press falls within the first.
    ASSERT_TRUE(sim().control().ok("delay do_brelloc_mode_start_with_dataSources 300"));
    // The task is kept rather than awaited. It runs as soon as it is called, which is why busy()
    // is already true on the next line.
    auto first = gateway().connectOrDisconnect();
    EXPECT_TRUE(gateway().busy());
    // Without the busy check this press could act on a half-finished start. It returns no alert,
    // and the first start still goes through.
    EXPECT_FALSE(press()) << "the second press is ignored";
    EXPECT_FALSE(test::await(std::move(first), 20s).alert);
    EXPECT_FALSE(gateway().busy());
    ASSERT_TRUE(reaches(UserRouteStatus::ROUTE_ACTIVE));
    EXPECT_EQ(runningRoutes(), 1);
}

TEST_F(GatewayProviderTest, TurningAutoRetryOffTurnsTheKillSwitchOffInThePreferencesToo) {
    gateway().setAutoRetry(true);
    gateway().setKillSwitch(true);
    EXPECT_TRUE(runtime::DrevikPreferences::storedAutoReconnect());
    EXPECT_TRUE(runtime::DrevikPreferences::storedKillSwitch());
    gateway().setAutoRetry(false);
    EXPECT_FALSE(gateway().killSwitch());
    EXPECT_FALSE(runtime::DrevikPreferences::storedKillSwitch());
    EXPECT_FALSE(runtime::DrevikPreferences::storedAutoReconnect());
    // The preferences, not the service, are what a new visit reads.
    gateway().setAutoRetry(true);
    // Makes the provider read its state again. Auto retry comes back on while the kill switch
    // stays off, so turning auto retry on again does not revive it.
    test::await(gateway().clearReadyState());
    EXPECT_TRUE(gateway().autoRetry());
    EXPECT_FALSE(gateway().killSwitch());
}

TEST_F(GatewayProviderTest, ARefusedRecordChangeLeavesTheRecordAsTheServiceHoldsIt) {
    test::await(gateway().setDataSourceConstraint(kEth0));
    // Holds functions rather than tasks, because a task would start its request at once, before
    // the failure is armed.
    const std::vector<std::pair<const char*, std::function<QCoro::Task<providers::FlowOutcome>()>>>
        changes = {
            {"data source", [&] { return gateway().setDataSourceConstraint(kWlan0); }},
            {"router traffic", [&] { return gateway().setRouterTrafficCapture(true); }},
            {"start on boot", [&] { return gateway().setStartOnBoot(true); }},
        };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Armed afresh in each round, so that every change meets its own refusal.
        ASSERT_TRUE(sim().control().ok(
            R"(fail do_set_brelloc_route_constraint generic {"error":"record locked"} 1)"));
        EXPECT_EQ(test::await(change()).alert, "Error: record locked");
        const models::BrellocRouteConstraint stored = storedRecord();
        EXPECT_EQ(gateway().dataSource(), stored.dataSource);
        // Comparing the provider with the service is not enough, since both could have moved to
        // wlan0; this pins the value from before the change.
        EXPECT_EQ(gateway().dataSource(), kEth0);
        EXPECT_EQ(gateway().routerTrafficCapture(), stored.isRoutertrafficEnabled);
        EXPECT_EQ(gateway().brellocConstraint().startOnBoot, stored.startOnBoot);
        EXPECT_FALSE(stored.startOnBoot);
    }
}

TEST_F(GatewayProviderTest, TheRecordKeepsTheChoicesAndANewClientFindsTheRunningGateway) {
    test::await(access().fetchData());
    const std::string country = access().countryPool(NodeRole::holo).front();
    models::DrevikNodeConstraint holo;
    holo.country = country;
    test::await(gateway().setDataSourceConstraint(kWlan0));
    test::await(gateway().setRouterTrafficCapture(true));
    test::await(gateway().setNodeConstraint(NodeRole::holo, holo));
    test::await(gateway().setStartOnBoot(true));
    // The last change is waited for first, so the record read next has all four choices.
    ASSERT_TRUE(test::waitUntil([&] { return storedRecord().startOnBoot; }, 10s));
    const models::BrellocRouteConstraint stored = storedRecord();
    EXPECT_EQ(stored.dataSource, kWlan0);
    EXPECT_TRUE(stored.isRoutertrafficEnabled);
    ASSERT_TRUE(stored.drevikRouteConstraint);
    // The constraint set for NodeRole::holo is read back from the record's pr field.
    EXPECT_EQ(stored.drevikRouteConstraint->pr.country, country);

    const int id = startAndCheckOneRoute();
    // The start request only: the Devedade was chosen in the country asked for.
    const auto devedade = gateway().connectedNodeIP(NodeRole::holo);
    ASSERT_TRUE(devedade);
    EXPECT_EQ(access().nodeByIP(*devedade).country, country);

    // Only the client is replaced. The simulator keeps running with its gateway and route, so the
    // new shell has to find them.
    restartClient();
    EXPECT_EQ(shell().route(), models::ApplicationMode::brelloc);
    test::await(gateway().fetchRouteConstraints());
    EXPECT_EQ(gateway().dataSource(), kWlan0);
    EXPECT_TRUE(gateway().routerTrafficCapture());
    EXPECT_EQ(gateway().nodeConstraint(NodeRole::holo).country, country);
    ASSERT_TRUE(gateway().route());
    // An equal id shows that the new client took over the running route instead of starting
    // another.
    EXPECT_EQ(gateway().route()->id, id);
    EXPECT_EQ(gateway().routeStatus(), UserRouteStatus::ROUTE_ACTIVE);
    // The new client can also stop a route that it did not start itself.
    stopAndCheckNothingRuns();
}

}  // namespace
