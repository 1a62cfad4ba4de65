/*
 * Boots the client against a simulated service, once per table row, and checks the page it lands
 * on, the status text it shows and the sign-in state it ends in. Each run boots twice: the first
 * boot only provides a working link, through which the row's arrange coroutine prepares the
 * service; then the faults are set and the reboot is what gets judged. Rows that retry must
 * recover without help, and the others must stay where they stopped. The simulator is shared by
 * all rows, so each run begins by restoring its defaults.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include <QCoro/QCoroTask>
#include <functional>

#include "ServiceState.h"
#include "ShellHarness.h"
#include "ShellSim.h"
#include "config/BuildConfig.h"
#include "link/RPCClient.h"
#include "providers/AuthProvider.h"
#include "providers/GlobalProvider.h"
#include "support/AwaitTask.h"

using namespace drevik;
using namespace std::chrono_literals;
using providers::AppRoute;
using providers::AuthStatus;
using providers::ShellPage;

namespace {

// The state the service is in when the boot runs, arranged through the client's own link.
using Arrange = QCoro::Task<void> (*)(link::RPCClient&);

QCoro::Task<void> noToken(link::RPCClient& rpc) {
    co_await test::stopEveryRoute(rpc);
    co_await test::signOutOfPlatform(rpc);
}

QCoro::Task<void> deviceTokenWithoutRoute(link::RPCClient& rpc) {
    co_await test::stopEveryRoute(rpc);
    co_await test::useDeviceToken(rpc);
}

// The mode is stored and a route is left running, so the boot has to land on brelloc and not on
// invisibleAccess as the rows without a route do.
QCoro::Task<void> userTokenRunningGatewayRoute(link::RPCClient& rpc) {
    co_await test::stopEveryRoute(rpc);
    co_await test::signInDemoUser(rpc);
    co_await rpc.saveApplicationMode(models::ApplicationMode::brelloc);
    co_await test::startAccessRoute(rpc);
}

// The starting point of every row with a fault. Without the fault it leads to invisibleAccess, as
// the retrying rows show once theirs is spent, so any other landing comes from the fault.
QCoro::Task<void> userTokenWithoutRoute(link::RPCClient& rpc) {
    co_await test::stopEveryRoute(rpc);
    co_await test::signInDemoUser(rpc);
}

// One row of the table. In a retrying row auth is not looked at, because the test returns once the
// next attempt has landed.
struct BootCase {
    const char* name;
    Arrange arrange;
    // Control commands in force for the boot; one-shot faults let the next attempt through.
    std::vector<QByteArray> faults;
    AppRoute lands;
    // The status text the loading screen is given, when one is.
    std::optional<QString> status;
    // Whether a new attempt follows by itself.
    bool retries;
    // Left empty when the row makes no claim about the sign-in state.
    std::optional<AuthStatus> auth;
};

// Built at run time because it contains this build's own commit. The "abcdef" in it must equal the
// id given in the "build-id abcdef" command of the table.
QString mismatchText() {
    return "The CI_COMMIT_SHA does not match\nValue of UI: " +
           QString::fromStdString(config::shortCommitSha()) +
           "\nValue of Service: abcdef\nHint: you may need to restart the drevikd service.";
}

const QString kCannotConnect =
    "Cannot connect to drevikd service\n\nPlease open Windows Service and verify if Drevik "
    "service is running";

// Starting the simulator once for the suite saves a start per row. It is created in SetUpTestSuite
// and not as a static object, so it lives entirely within the QApplication that main builds.
class BootTest : public ::testing::TestWithParam<BootCase> {
protected:
    static void SetUpTestSuite() {
        sim = new test::ShellSim;
        ASSERT_TRUE(sim->start());
    }
    static void TearDownTestSuite() {
        delete sim;
        sim = nullptr;
    }

    static test::ShellSim* sim;
};

test::ShellSim* BootTest::sim = nullptr;

}  // namespace

TEST_P(BootTest, LandsWhereTheServiceStateLeads) {
    const BootCase& c = GetParam();
    // A retrying row returns before the second restore further down, so whatever it left in force
    // is removed here, before the new client connects.
    sim->restoreDefaults();
    test::ShellHarness shell;
    shell.boot();
    ASSERT_TRUE(test::waitUntil([&] { return shell.landed(); }, 15s));
    test::await(c.arrange(shell.drevik.rpc()));
    // Set after the first boot and the arrangement, because a one-shot fault on a call such as
    // get_token would otherwise be used up by them and the reboot would run undisturbed.
    for (const QByteArray& fault : c.faults) {
        ASSERT_TRUE(sim->control().ok(fault)) << fault.toStdString();
    }

    shell.drevik.reboot();
    if (c.status) {
        // Asks whether the text was shown at some point, since a retry may already have replaced
        // it.
        ASSERT_TRUE(test::waitUntil([&] { return shell.sawStatus(*c.status); }, 15s))
            << "never shown: " << c.status->toStdString();
    }
    if (c.retries) {
        // The failure passes (one-shot faults): the next attempt lands without anyone acting.
        ASSERT_TRUE(test::waitUntil([&] { return shell.route() == c.lands; }, 15s));
        EXPECT_FALSE(shell.context().global().statusMessage().has_value());
        return;
    }
    ASSERT_TRUE(test::waitUntil([&] { return shell.route() == c.lands; }, 15s))
        << "on page " << testing::PrintToString(shell.route());
    if (c.auth) {
        EXPECT_EQ(shell.context().auth().status(), *c.auth);
    }
    // Nothing is retried even once the cause is gone: the page and the text stay.
    sim->restoreDefaults();
    // The condition is never true, so this just keeps events running for ten reboot delays, long
    // enough for a scheduled retry to show itself in the checks below.
    test::waitUntil([] { return false; }, 10 * test::fastTimings().rebootDelay);
    EXPECT_EQ(shell.route(), c.lands);
    // For a row without a status this demands that no text is set at all.
    EXPECT_EQ(shell.context().global().statusMessage(), c.status);
    if (c.lands == ShellPage::loading) {
        // Stopped before the state objects listen to the service.
        EXPECT_EQ(shell.drevik.rpc().routeEvents().subscriberCount(), 0u);
    }
}

// The faults that end in 1 strike once, and exactly those rows expect a retry. The other faults
// stay in force, so the client must settle on the sign-in page or, for a service of another build,
// on the loading page.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, BootTest,
    ::testing::Values(
        BootCase{"NoStoredToken", noToken, {}, ShellPage::signin, {}, false, AuthStatus::loggedOut},
        BootCase{"DeviceTokenWithoutRoute",
                 deviceTokenWithoutRoute,
                 {},
                 models::ApplicationMode::invisibleAccess,
                 {},
                 false,
                 AuthStatus::loggedIn},
        BootCase{"UserTokenWithRunningRouteInGatewayMode",
                 userTokenRunningGatewayRoute,
                 {},
                 models::ApplicationMode::brelloc,
                 {},
                 false,
                 AuthStatus::loggedIn},
        BootCase{"EndOfLifeVersionEvenWithAValidToken",
                 userTokenWithoutRoute,
                 {"release eol"},
                 ShellPage::signin,
                 {},
                 false,
                 AuthStatus::mustUpgrade},
        BootCase{"NewerReleaseOffersTheUpgrade",
                 userTokenWithoutRoute,
                 {"release newer"},
                 ShellPage::signin,
                 {},
                 false,
                 AuthStatus::ignoreUpgrade},
        BootCase{"AuthRequired",
                 userTokenWithoutRoute,
                 {R"(fail get_token platform {"platform_code":"ERR_AUTH_REQUIRED"})"},
                 ShellPage::signin,
                 {},
                 false,
                 AuthStatus::loggedOut},
        BootCase{"SdkPermissionError",
                 userTokenWithoutRoute,
                 {R"(fail get_service_info sdk {"code":3020})"},
                 ShellPage::signin,
                 {},
                 false,
                 AuthStatus::loggedOut},
        BootCase{"PlatformNetworkError",
                 userTokenWithoutRoute,
                 {R"(fail get_token platform {"platform_code":"ERR_NETWORK"} 1)"},
                 models::ApplicationMode::invisibleAccess,
                 "ERR_NETWORK. Please try again later!",
                 true,
                 {}},
        BootCase{"SdkConnectivityError",
                 userTokenWithoutRoute,
                 {R"(fail get_sdk_config sdk {"code":1040} 1)"},
                 models::ApplicationMode::invisibleAccess,
                 "Network error, please check your internet connection.",
                 true,
                 {}},
        BootCase{"OtherSdkError",
                 userTokenWithoutRoute,
                 {R"(fail get_token sdk {"code":1031} 1)"},
                 models::ApplicationMode::invisibleAccess,
                 "tcp_error. Please try again later!",
                 true,
                 {}},
        BootCase{"ServiceError",
                 userTokenWithoutRoute,
                 {R"(fail get_release_version_info generic {"error":"disk full"} 1)"},
                 models::ApplicationMode::invisibleAccess,
                 kCannotConnect,
                 true,
                 {}},
        BootCase{"ServiceOfAnotherBuild",
                 userTokenWithoutRoute,
                 {"build-id abcdef"},
                 ShellPage::loading,
                 mismatchText(),
                 false,
                 AuthStatus::notReady}),
    [](const auto& info) { return std::string(info.param.name); });

int main(int argc, char** argv) {
    // Widgets and timers need the application object, so it is built before any test runs and
    // outlives them all.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
