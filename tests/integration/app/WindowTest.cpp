#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>

#include "ServiceState.h"
#include "ShellHarness.h"
#include "ShellSim.h"
#include "link/RPCClient.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "runtime/Detached.h"
#include "support/AwaitTask.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

QCoro::Task<void> signedInWithRunningRoute(link::RPCClient& rpc) {
    co_await test::stopEveryRoute(rpc);
    co_await test::signInDemoUser(rpc);
    co_await test::startAccessRoute(rpc);
}

// Whether the service lists a route that still runs, asked over a link of the test's own.
QCoro::Task<bool> serviceRunsARoute() {
    link::RPCClient observer;
    co_await observer.start();
    const auto routes = co_await observer.getAllRoutes();
    observer.stop();
    co_return std::any_of(routes.begin(), routes.end(), [](const models::DrevikRoute& route) {
        return route.status != models::UserRouteStatus::ROUTE_INACTIVE;
    });
}

}  // namespace

// How quickly the service answers the route list that the close's stops start from.
struct CloseCase {
    const char* name;
    // A sim control command in force when the window closes, or none.
    const char* fault;
    // Whether the routes must be stopped by the time the process ends.
    bool routesStop;
};

class WindowCloseTest : public ::testing::TestWithParam<CloseCase> {};

TEST_P(WindowCloseTest, ClosingHidesAtOnceStopsTheRoutesThenEnds) {
    const CloseCase& c = GetParam();
    test::ShellSim sim;
    ASSERT_TRUE(sim.start());
    providers::AppTimings timings = test::fastTimings();
    timings.closeStopLimit = 1000ms;
    test::ShellHarness shell(timings);
    shell.window.setCloseHandler(
        [&shell] { runtime::runDetached(shell.drevik.closeApplication(), "close"); });
    QSignalSpy finished(&shell.drevik, &app::DrevikApplication::finished);
    shell.boot();
    ASSERT_TRUE(test::waitUntil([&] { return shell.landed(); }, 15s));
    test::await(signedInWithRunningRoute(shell.drevik.rpc()));
    ASSERT_TRUE(test::waitUntil([&] { return shell.context().global().isAnyRouteActive(); }, 10s));
    if (c.fault) {
        ASSERT_TRUE(sim.control().ok(c.fault));
    }

    shell.window.close();
    EXPECT_FALSE(shell.window.isVisible());
    EXPECT_EQ(finished.count(), 0);
    // A service that never answers still lets the process end, after the limit.
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(shell.drevik.rpc().isStarted());
    // The service keeps running, without the routes of this user.
    ASSERT_TRUE(sim.process().isRunning());
    if (c.routesStop) {
        EXPECT_TRUE(test::waitUntil([] { return !test::await(serviceRunsARoute()); }, 10s));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Services, WindowCloseTest,
    ::testing::Values(
        CloseCase{"Prompt", nullptr, true},
        // Slower than the grace period: the stops still go out before the link is closed.
        CloseCase{"Slow", "delay get_all_routes 400", true},
        CloseCase{"NeverAnswers", "delay get_all_routes 600000", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowTest, MaximisingHidesTheMapToggleAndRestoringBringsItBack) {
    test::ShellSim sim;
    ASSERT_TRUE(sim.start());
    test::ShellHarness shell;
    auto& access = shell.context().invisibleAccess();
    ASSERT_TRUE(access.canToggleMap());
    shell.window.showMaximized();
    ASSERT_TRUE(test::waitUntil([&] { return !access.canToggleMap(); }, 5s));
    shell.window.showNormal();
    EXPECT_TRUE(test::waitUntil([&] { return access.canToggleMap(); }, 5s));
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
