#include <gtest/gtest.h>

#include <QApplication>
#include <QSignalSpy>

#include "ServiceState.h"
#include "ShellHarness.h"
#include "ShellSim.h"
#include "link/Detached.h"
#include "link/RPCClient.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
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

TEST(WindowTest, ClosingHidesAtOnceStopsTheRoutesThenEnds) {
    test::ShellSim sim;
    ASSERT_TRUE(sim.start());
    test::ShellHarness shell;
    shell.window.setCloseHandler(
        [&shell] { link::runDetached(shell.drevik.closeApplication(), "close"); });
    QSignalSpy finished(&shell.drevik, &app::DrevikApplication::finished);
    shell.boot();
    ASSERT_TRUE(test::waitUntil([&] { return shell.landed(); }, 15s));
    test::await(signedInWithRunningRoute(shell.drevik.rpc()));
    ASSERT_TRUE(test::waitUntil([&] { return shell.context().global().isAnyRouteActive(); }, 10s));

    shell.window.close();
    EXPECT_FALSE(shell.window.isVisible());
    EXPECT_EQ(finished.count(), 0);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(shell.drevik.rpc().isStarted());
    // The service keeps running, without the routes of this user.
    ASSERT_TRUE(sim.process().isRunning());
    EXPECT_TRUE(test::waitUntil([] { return !test::await(serviceRunsARoute()); }, 10s));
}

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
