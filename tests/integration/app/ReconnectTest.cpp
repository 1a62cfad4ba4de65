#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>

#include "ShellHarness.h"
#include "ShellSim.h"
#include "components/kit/ModalOverlay.h"
#include "config/BuildConfig.h"
#include "link/RPCClient.h"
#include "providers/GlobalProvider.h"
#include "support/AwaitTask.h"
#include "support/SimProcess.h"

using namespace drevik;
using namespace std::chrono_literals;

namespace {

const QString kCannotConnectAlert =
    "Error: Cannot connect to drevikd service\n\nPlease open Windows Service and verify if Drevik "
    "service is running";
const QString kLostConnection =
    "Error: Lost connection to drevikd service (maybe it crashed).\nPlease relaunch the app.";

}  // namespace

// The service is away at start, comes up, dies with a dialog open and comes back: the client
// finds it each time by itself.
TEST(ReconnectTest, RetriesUntilTheServiceComesAndReconnectsAfterALostLink) {
    test::SimProcess sim;
    test::ShellHarness shell;
    shell.boot();
    ASSERT_TRUE(test::waitUntil([&] { return shell.loadingText() == kCannotConnectAlert; }, 10s))
        << shell.loadingText().toStdString();
    EXPECT_FALSE(shell.landed());

    ASSERT_TRUE(sim.start(test::ShellSimAccounts::arguments()));
    ASSERT_TRUE(test::waitUntil([&] { return shell.landed(); }, 15s));

    auto* dialog = components::ModalOverlay::open(&shell.window, new QLabel("A dialog"), "dialog");
    ASSERT_NE(dialog, nullptr);
    QPointer<components::ModalOverlay> openDialog(dialog);
    sim.kill();
    ASSERT_TRUE(test::waitUntil([&] { return shell.loadingText() == kLostConnection; }, 10s))
        << shell.loadingText().toStdString();
    EXPECT_FALSE(shell.landed());
    // No dialog may act on the link that is gone.
    EXPECT_TRUE(test::waitUntil([&] { return !openDialog || !openDialog->isVisible(); }, 5s));

    ASSERT_TRUE(test::waitUntil([&] { return shell.loadingText() == kCannotConnectAlert; }, 10s));
    ASSERT_TRUE(sim.start(test::ShellSimAccounts::arguments()));
    ASSERT_TRUE(test::waitUntil([&] { return shell.landed(); }, 15s));
    EXPECT_FALSE(shell.context().global().statusMessage().has_value());
}

// The service drops the client while it runs: the same, without the process going away.
TEST(ReconnectTest, ADroppedConnectionIsReopened) {
    test::ShellSim sim;
    ASSERT_TRUE(sim.start());
    test::ShellHarness shell;
    shell.boot();
    ASSERT_TRUE(test::waitUntil([&] { return shell.landed(); }, 15s));
    const std::size_t subscribers = shell.drevik.rpc().routeEvents().subscriberCount();

    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(sim.control().ok("disconnect"));
        ASSERT_TRUE(test::waitUntil([&] { return !shell.landed(); }, 10s));
        ASSERT_TRUE(test::waitUntil([&] { return shell.landed(); }, 15s));
    }
    EXPECT_TRUE(shell.sawStatus(
        "Lost connection to drevikd service (maybe it crashed).\nPlease relaunch the app."));
    // Each boot subscribes afresh; none is left over from an earlier connection.
    EXPECT_EQ(shell.drevik.rpc().routeEvents().subscriberCount(), subscribers);
}

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
