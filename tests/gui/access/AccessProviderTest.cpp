// The invisible-access controller against drevikd-sim: the node lists and their pools, the stored
// constraint, the two switches and starting and stopping the access route.
#include <gtest/gtest.h>

#include <QStringList>

#include <chrono>
#include <functional>
#include <set>

#include "AccessFixture.h"
#include "link/RPCClient.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "support/AwaitTask.h"

using namespace drevik;
using namespace std::chrono_literals;
using models::DrevikNodeConstraint;
using models::DrevikRouteConstraint;
using models::NodeRole;
using models::UserRouteStatus;

namespace {

// What the flows came back with for the view to show.
struct RecordedAlerts {
    // One text for each flow that ended with an alert, in order. A flow without one adds nothing,
    // so an empty list means that no flow complained.
    QStringList texts;
};

// Calls the controller directly, with no page shown. Nothing fetches the node lists on a test's
// behalf, so a test that needs pools or the stored constraint calls load() first.
class AccessProviderTest : public test::AccessSuite {
protected:
    void load() { test::await(access().fetchData()); }
    // One call serves both ways: it starts a route when none is up and stops when one is.
    void connectOrDisconnect() {
        const providers::FlowOutcome outcome = test::await(access().connectOrDisconnect());
        if (outcome.alert) {
            alerts.texts << *outcome.alert;
        }
    }
    // An empty list counts as inactive too, so a test that means to see routes stopped must first
    // make sure they are listed.
    bool allRoutesInactive() {
        for (const auto& route : test::await(rpc().getAllRoutes())) {
            if (route.status != UserRouteStatus::ROUTE_INACTIVE) {
                return false;
            }
        }
        return true;
    }
    void storeConstraint(const DrevikRouteConstraint& constraint) {
        // Goes past the controller, whose own copy stays as it was until the next load.
        test::await(rpc().setAccessRoute(models::SetPlatformConstraintCommand::add, constraint));
    }

    RecordedAlerts alerts;
};

TEST_F(AccessProviderTest, PoolsComeFromTheThreeListsWithEachAddressOnce) {
    load();
    const auto pu = test::await(rpc().getListSnodes());
    const auto master = test::await(rpc().getListMaster());
    const auto holo = test::await(rpc().getListHolo());
    ASSERT_FALSE(pu.empty());
    // The hops pu1, pu2 and slave draw on one list; master and holo each have their own.
    EXPECT_EQ(access().nodePool(NodeRole::pu1), pu);
    EXPECT_EQ(access().nodePool(NodeRole::pu2), pu);
    EXPECT_EQ(access().nodePool(NodeRole::slave), pu);
    EXPECT_EQ(access().nodePool(NodeRole::master), master);
    EXPECT_EQ(access().nodePool(NodeRole::holo), holo);

    // The lists may overlap, and a set counts an address found in two of them once. allNodes() has
    // to match that set without repeating an address itself.
    std::set<std::string> every;
    for (const auto* list : {&pu, &master, &holo}) {
        for (const auto& node : *list) {
            every.insert(node.address);
        }
    }
    std::set<std::string> listed;
    for (const auto& node : access().allNodes()) {
        EXPECT_TRUE(listed.insert(node.address).second) << node.address << " listed twice";
    }
    EXPECT_EQ(listed, every);
    EXPECT_EQ(access().allNodes().front(), pu.front()) << "the pu nodes come first";

    for (NodeRole role : models::kNodeRoles) {
        const auto& countries = access().countryPool(role);
        const std::set<std::string> distinctCountries(countries.begin(), countries.end());
        // Equal sizes mean that building the set dropped nothing, so the pool names no country
        // twice.
        EXPECT_EQ(distinctCountries.size(), countries.size());
        std::set<std::string> poolCountries;
        for (const auto& node : access().nodePool(role)) {
            poolCountries.insert(node.country);
        }
        EXPECT_EQ(distinctCountries, poolCountries);
        EXPECT_EQ(countries.front(), access().nodePool(role).front().country)
            << "countries in the order they first appear";
        EXPECT_FALSE(access().continentPool(role).empty());
    }
}

TEST_F(AccessProviderTest, WithoutAPrivacyRouteNothingIsConnectedAndUnknownAddressesSayUnknown) {
    load();
    EXPECT_EQ(access().status(), UserRouteStatus::ROUTE_INACTIVE);
    for (NodeRole role : models::kNodeRoles) {
        EXPECT_FALSE(access().connectedNodeIP(role)) << models::toString(role);
    }
    // An unknown address still gives a node to show: it keeps the address asked for, says
    // "unknown" for the places and has an empty id.
    const auto unknown = access().nodeByIP("203.0.113.254");
    EXPECT_EQ(unknown.address, "203.0.113.254");
    EXPECT_EQ(unknown.country, "unknown");
    EXPECT_EQ(unknown.continent, "unknown");
    EXPECT_EQ(unknown.id, "");
    const auto known = access().allNodes().back();
    EXPECT_EQ(access().nodeByIP(known.address).country, known.country);
}

TEST_F(AccessProviderTest, ChoosingOneHopKeepsTheHopsAnotherViewStored) {
    load();
    const std::string pu1 = access().nodePool(NodeRole::pu1).front().address;
    const std::string masterCountry = access().countryPool(NodeRole::master).front();
    const std::string holoCountry = access().countryPool(NodeRole::holo).back();
    // Stored behind this controller's back: its own copy stays all automatic.
    DrevikRouteConstraint stored;
    stored.pu1.ip = pu1;
    stored.ps1.country = masterCountry;
    storeConstraint(stored);

    DrevikNodeConstraint target;
    // The country is the last in its pool and goes to a hop the stored constraint left open, so
    // the change has to be merged with the two stored hops. Sending the controller's all-automatic
    // copy plus this one would lose both.
    target.country = holoCountry;
    EXPECT_FALSE(test::await(access().setNodeConstraint(NodeRole::holo, target)).alert);
    const DrevikRouteConstraint now = storedConstraint();
    EXPECT_EQ(now.pr, target);
    EXPECT_EQ(now.pu1.ip, pu1);
    EXPECT_EQ(now.ps1.country, masterCountry);
    EXPECT_TRUE(now.pu2.isAutomatic());
    EXPECT_EQ(access().routeConstraint(), now) << "the confirmed change shows what is stored";

    load();
    EXPECT_EQ(access().routeConstraint(), now) << "a load takes the stored constraint";
    // The node is in the pools of pu1, pu2 and slave alike; it has to count as pu1, the hop it is
    // stored for.
    EXPECT_EQ(access().roleOf(access().nodeByIP(pu1)), NodeRole::pu1);
}

TEST_F(AccessProviderTest, SwitchesAreKeptByTheServiceAndAutoRetryOffClearsTheKillSwitch) {
    const auto stored = [&] { return test::await(rpc().getInvAccessAutoRetryParams()); };
    test::await(access().setAutoRetry(true));
    // The first value is auto reconnect, the second the kill switch, so the pair runs {true,
    // false}, {true, true} and then {false, false} after a single call below.
    EXPECT_EQ(stored(), (models::AutoRetryParams{true, false}));
    test::await(access().setKillSwitch(true));
    EXPECT_EQ(stored(), (models::AutoRetryParams{true, true}));
    EXPECT_TRUE(access().killSwitch());

    test::await(access().setAutoRetry(false));
    EXPECT_EQ(stored(), (models::AutoRetryParams{false, false}));
    EXPECT_FALSE(access().autoRetry());
    EXPECT_FALSE(access().killSwitch());

    EXPECT_FALSE(test::await(access().setStartOnBoot(true)).alert);
    EXPECT_TRUE(storedConstraint().startOnBoot);
    EXPECT_TRUE(access().routeConstraint().startOnBoot);
}

TEST_F(AccessProviderTest, ASecondConstraintChangeSentBeforeTheFirstIsConfirmedBuildsOnIt) {
    load();
    DrevikNodeConstraint holo;
    holo.country = access().countryPool(NodeRole::holo).front();
    // Both read the stored constraint before either store has gone out.
    auto first = access().setNodeConstraint(NodeRole::holo, holo);
    // QCoro tasks start when they are called, so both changes are under way before the first
    // await. Awaiting the first before making the second would not test the overlap.
    auto second = access().setStartOnBoot(true);
    EXPECT_FALSE(test::await(std::move(first)).alert);
    EXPECT_FALSE(test::await(std::move(second)).alert);
    const DrevikRouteConstraint stored = storedConstraint();
    EXPECT_EQ(stored.pr, holo) << "the second change stored the first one away";
    EXPECT_TRUE(stored.startOnBoot);
    EXPECT_EQ(access().routeConstraint(), stored);
}

TEST_F(AccessProviderTest, ARefusedConstraintChangeLeavesItAsTheServiceHoldsItAndSaysWhy) {
    load();
    DrevikNodeConstraint holo;
    holo.country = access().countryPool(NodeRole::holo).front();
    // An accepted change first, so that the service holds something other than the default. A
    // refused change that left everything reset would otherwise look the same as one that left
    // everything alone.
    ASSERT_FALSE(test::await(access().setNodeConstraint(NodeRole::holo, holo)).alert);
    DrevikNodeConstraint pu1;
    pu1.ip = access().nodePool(NodeRole::pu1).front().address;

    // Kept as functions because a task starts as soon as it is made; each one must be made after
    // its fault is set.
    const std::vector<std::pair<const char*, std::function<QCoro::Task<providers::FlowOutcome>()>>>
        changes = {
            {"start on boot", [&] { return access().setStartOnBoot(true); }},
            {"hop", [&] { return access().setNodeConstraint(NodeRole::pu1, pu1); }},
        };
    struct Refusal {
        const char* fault;
        // The controller was reset (a new connection) and has not loaded since.
        bool unloaded;
    };
    // The first two faults refuse the store, with the controller loaded and then reset; the third
    // refuses the read of the stored constraint. With two changes each, that makes six runs.
    const Refusal refusals[] = {
        {R"(fail do_set_access_route_constraint generic {"error":"constraint locked"} 1)", false},
        {R"(fail do_set_access_route_constraint generic {"error":"constraint locked"} 1)", true},
        {R"(fail get_access_route_constraint generic {"error":"constraint locked"} 1)", false},
    };
    for (const Refusal& refusal : refusals) {
        for (const auto& [name, change] : changes) {
            SCOPED_TRACE(std::string(name) + " / " + refusal.fault +
                         (refusal.unloaded ? " / unloaded" : ""));
            if (refusal.unloaded) {
                access().clearInvisibleAccess();
            }
            ASSERT_TRUE(sim().control().ok(refusal.fault));
            EXPECT_EQ(test::await(change()).alert, "Error: constraint locked");
            // In the third case the fault is on this very request. The change has used it up by
            // now, so the read goes through.
            const DrevikRouteConstraint stored = storedConstraint();
            EXPECT_EQ(access().routeConstraint(), stored);
            EXPECT_EQ(stored.pr, holo);
            EXPECT_TRUE(stored.pu1.isAutomatic());
            EXPECT_FALSE(stored.startOnBoot);
        }
    }
}

TEST_F(AccessProviderTest, AStartPutsAProvisionalRouteThenTheServiceStatusAndAStopEndsEveryRoute) {
    load();
    std::vector<UserRouteStatus> seen;
    QObject::connect(&shell().context().global(), &providers::GlobalProvider::changed,
                     &shell().window, [&] {
                         if (const auto route = shell().context().global().accessRoute()) {
                             // Keeps a status only when it differs from the last: pending,
                             // pending, active is recorded as pending, active.
                             if (seen.empty() || seen.back() != route->status) {
                                 seen.push_back(route->status);
                             }
                         }
                     });
    connectOrDisconnect();
    EXPECT_TRUE(alerts.texts.isEmpty()) << alerts.texts.join('\n').toStdString();
    ASSERT_FALSE(seen.empty());
    // The provisional route has to appear with the pending status before the service reports its
    // own.
    EXPECT_EQ(seen.front(), UserRouteStatus::PENDING_START);
    // The route's events end the waiting.
    ASSERT_TRUE(test::waitUntil(
        [&] { return access().status() == UserRouteStatus::ROUTE_ACTIVE && !access().waiting(); },
        10s));
    for (NodeRole role : models::kNodeRoles) {
        EXPECT_TRUE(access().connectedNodeIP(role)) << models::toString(role);
    }
    EXPECT_EQ(test::await(rpc().getApplicationMode()), models::ApplicationMode::invisibleAccess);

    // A second route the page did not start goes too.
    test::await(rpc().startPrivacyRoute(DrevikRouteConstraint{}));
    // Waits until the service lists both routes, so that the stop below cannot pass with the
    // second one not yet there.
    ASSERT_TRUE(test::waitUntil([&] { return test::await(rpc().getAllRoutes()).size() >= 2; }));
    // A route is active now, so the same call stops instead of starting.
    connectOrDisconnect();
    ASSERT_TRUE(test::waitUntil([&] { return allRoutesInactive(); }, 10s));
}

TEST_F(AccessProviderTest, DuplicatedNodesBlockTheStartAndWaitingEndsAfterTheTimeOut) {
    load();
    DrevikRouteConstraint twice;
    // Two hops on one node make the duplicate. The second load brings it into the controller,
    // whose own copy was still automatic.
    twice.pu1.ip = access().nodePool(NodeRole::pu1).front().address;
    twice.ps2.ip = twice.pu1.ip;
    storeConstraint(twice);
    load();

    connectOrDisconnect();
    EXPECT_EQ(alerts.texts, QStringList{"Error: You have duplicated nodes"});
    EXPECT_TRUE(test::await(rpc().getAllRoutes()).empty()) << "no start request went out";
    // The flow has already returned, yet waiting goes on for a while and then ends by itself, as
    // no route event will come to end it.
    EXPECT_TRUE(access().waiting());
    EXPECT_TRUE(test::waitUntil([&] { return !access().waiting(); }, 5s));
}

TEST_F(AccessProviderTest,
       AStartRefusedByAnyOfTheServiceErrorClassesShowsItsMessageAndEndsWaiting) {
    load();
    struct Case {
        const char* fault;
        const char* alert;
    };
    // The text sits under "message" in the platform and sdk errors and under "error" in the
    // generic one. Only that text reaches the alert: code 1040 and the stack are left out.
    const Case cases[] = {
        {R"(fail do_route_start platform {"platform_code":"ERR_NOT_ENOUGH_NODES","message":"No route fits"} 1)",
         "Error: No route fits"},
        {R"(fail do_route_start sdk {"code":1040,"message":"No network"} 1)", "Error: No network"},
        {R"(fail do_route_start generic {"error":"disk full","stack":"-"} 1)", "Error: disk full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        ASSERT_TRUE(sim().control().ok(c.fault));
        // The list gathers over the whole test, so it is emptied to hold only this case's alert.
        alerts.texts.clear();
        connectOrDisconnect();
        EXPECT_EQ(alerts.texts, QStringList{c.alert});
        // Checked without waiting, so a refused start has to end it at once. The inactive status
        // also lets the next case start afresh: with a route up, the call would stop it instead.
        EXPECT_FALSE(access().waiting());
        EXPECT_EQ(access().status(), UserRouteStatus::ROUTE_INACTIVE);
    }
}

TEST_F(AccessProviderTest, AnAnswerOvertakenByTheRouteEventsLeavesTheirStatus) {
    load();
    // The route comes up at once while its start answer is held back.
    ASSERT_TRUE(sim().control().ok("delay do_route_start 400"));
    // Returns only after the late answer has been handled, so an answer that wrote its older
    // status over the events' would show in the check below.
    connectOrDisconnect();
    // By now the events have told the client the route is up.
    EXPECT_EQ(access().status(), UserRouteStatus::ROUTE_ACTIVE);
}

}  // namespace
