/*
 * Boots the client's shell inside the test process, against the simulated service that the suite
 * shares, and checks how the state objects follow that service. A test arranges the service's
 * state over the client's own link, boots the shell again on it, and then calls the objects
 * directly or causes events through the control endpoint. An event reaches the client some time
 * after the command that sends it, so its effects are awaited with waitUntil. The service outlives
 * the single test, which is why the arranging tasks begin by stopping the routes left running.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "ServiceState.h"
#include "ShellHarness.h"
#include "ShellSuite.h"
#include "link/RPCClient.h"
#include "link/api/DrevikAPIException.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/AnonymisationServiceProvider.h"
#include "providers/AppRouterProvider.h"
#include "providers/AuthProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/InvisibleServiceProvider.h"
#include "providers/NavigateError.h"
#include "providers/TokenValidityProvider.h"
#include "support/AwaitTask.h"

using namespace drevik;
using namespace std::chrono_literals;
using models::ApplicationMode;
using models::DrevikRoute;
using models::UserRouteStatus;
using providers::AppRoute;
using providers::AuthStatus;
using providers::ShellPage;

namespace {

// The shell booted against the suite's service with the given state arranged first.
class StateObjectsTest : public test::ShellSuite {
protected:
    // Boots, arranges the state through the client's link, and boots again on it.
    void bootWith(QCoro::Task<void> (*arrange)(link::RPCClient&)) {
        // The wait for landing comes before arrange because arrange talks over the link that this
        // boot brings up. Which page the first boot lands on does not matter.
        shell.boot();
        ASSERT_TRUE(test::waitUntil([&] { return shell.landed(); }, 15s));
        test::await(arrange(rpc()));
        shell.drevik.reboot();
        ASSERT_TRUE(test::waitUntil([&] { return shell.landed(); }, 15s));
    }

    link::RPCClient& rpc() { return shell.drevik.rpc(); }
    providers::GlobalProvider& global() { return shell.context().global(); }
    providers::AppRouterProvider& router() { return shell.context().router(); }
    providers::AuthProvider& auth() { return shell.context().auth(); }

    // Made anew for each test, after SetUpTestSuite has started the service but before SetUp has
    // cleared its faults. Nothing boots until bootWith runs, so the boot meets the restored
    // defaults.
    test::ShellHarness shell;
};

// The mode saved last decides where the next boot lands: after this task the shell comes up on the
// invisibleAccess page. Without saving it, the page would depend on the test that ran before.
QCoro::Task<void> signedInUser(link::RPCClient& rpc) {
    co_await test::stopEveryRoute(rpc);
    co_await test::signInDemoUser(rpc);
    co_await rpc.saveApplicationMode(ApplicationMode::invisibleAccess);
}

// The second save replaces the invisibleAccess that signedInUser has just stored, so the reboot
// finds brelloc.
QCoro::Task<void> signedInUserInGatewayMode(link::RPCClient& rpc) {
    co_await signedInUser(rpc);
    co_await rpc.saveApplicationMode(ApplicationMode::brelloc);
}

// Ends the session at the service, so the following boot finds nobody signed in and lands on the
// sign-in page.
QCoro::Task<void> signedOut(link::RPCClient& rpc) {
    co_await test::stopEveryRoute(rpc);
    co_await test::signOutOfPlatform(rpc);
}

// Builds a route for the client's table alone; the service does not hear of it. The flag picks the
// kind: route(2, PENDING_STOP, true) is a tunnel route whose service id is "svc-2", while route(1,
// ROUTE_ACTIVE, false) has no service and fills pr instead.
DrevikRoute route(int id, UserRouteStatus status, bool service) {
    DrevikRoute r;
    r.id = id;
    r.status = status;
    if (service) {
        r.mode = models::DrevikMode::tunnel;
        r.service = models::DrevikTenantAccess{};
        r.service->id = "svc-" + std::to_string(id);
    } else {
        r.pr = "198.51.100." + std::to_string(id);
    }
    return r;
}

}  // namespace

TEST_F(StateObjectsTest, RouteEventsKeepTheTableNotifyAndEndTheModesWaiting) {
    bootWith(signedInUser);
    ASSERT_EQ(router().route(), models::ApplicationMode::invisibleAccess);
    auto& access = shell.context().invisibleAccess();
    // Puts the controller into its waiting state before the route starts. Otherwise the later
    // check that it no longer waits would hold from the beginning and prove nothing.
    access.startWaiting();

    const int id = test::await(test::startAccessRoute(rpc()));
    // Each event is announced and handed to the access controller, which stops waiting.
    ASSERT_TRUE(test::waitUntil(
        [&] { return shell.notifications().contains("Status: Connected") && !access.waiting(); },
        10s));
    // The harness keeps the notifications it receives, so the earlier text can still be checked
    // after "Status: Connected" has come.
    EXPECT_TRUE(shell.notifications().contains("Status: Connecting..."));
    ASSERT_TRUE(global().routeTable().find(id));
    EXPECT_EQ(global().routeTable().find(id)->status, UserRouteStatus::ROUTE_ACTIVE);
    EXPECT_TRUE(global().isRouteConnected());

    // While nobody is signed in, the table still follows the service but nothing is announced.
    auth().init(std::nullopt);
    // Counted after the user is gone and before the stop. The wait below shows that the stop
    // reached the table, so an unchanged count means silence and not an event still on its way.
    const qsizetype announced = shell.notifications().size();
    test::await(rpc().stopRoute(id));
    ASSERT_TRUE(test::waitUntil([&] { return !global().isAnyRouteActive(); }, 10s));
    EXPECT_EQ(shell.notifications().size(), announced);
}

// Route 4242 is put into the client's table only, so the service cannot know it. The event reports
// it as inactive, and the entry must vanish from the table instead of staying there with that
// status.
TEST_F(StateObjectsTest, AnEventForARouteTheServiceForgotRemovesIt) {
    bootWith(signedInUser);
    global().putRoute(route(4242, UserRouteStatus::ROUTE_ACTIVE, false));
    ASSERT_TRUE(sim().control().ok(
        R"(event {"type":"UserRouteStatus","routeId":4242,"status":"ROUTE_INACTIVE"})"));
    ASSERT_TRUE(test::waitUntil([&] { return !global().routeTable().find(4242); }, 10s));
    EXPECT_FALSE(global().isRouteConnected());
}

TEST_F(StateObjectsTest, EachRouteEventDropsOneInactiveRoute) {
    bootWith(signedInUser);
    global().putRoute(route(901, UserRouteStatus::ROUTE_INACTIVE, false));
    global().putRoute(route(902, UserRouteStatus::ROUTE_INACTIVE, true));
    // The event names route 999, which is neither of the two in the table. What disappears is
    // therefore cleared as a side effect of the event: 901 with the first one, 902 with the
    // second, although 902 is a service route.
    const auto event = [] {
        return R"(event {"type":"UserRouteStatus","routeId":999,"status":"ROUTE_INACTIVE"})";
    };
    ASSERT_TRUE(sim().control().ok(event()));
    ASSERT_TRUE(test::waitUntil([&] { return !global().routeTable().find(901); }, 10s));
    EXPECT_TRUE(global().routeTable().find(902));
    ASSERT_TRUE(sim().control().ok(event()));
    ASSERT_TRUE(test::waitUntil([&] { return !global().routeTable().find(902); }, 10s));
}

TEST_F(StateObjectsTest, NavigationIsRefusedInTheListedOrderUnlessForced) {
    bootWith(signedInUser);
    auto& context = shell.context();
    // One row: the page to stand on, the stored mode, a route in the table if there is one, and a
    // step that makes a controller wait. The last field says whether leaving for the sign-in page
    // must be refused.
    struct Case {
        const char* name;
        AppRoute from;
        ApplicationMode mode;
        std::optional<DrevikRoute> route;
        std::function<void()> wait;
        bool refused;
    };
    const auto none = [] {};
    // Rows with a route test whether its kind matches the page: service route 6 does not hold the
    // platform page, yet route 3 does although it is ROUTE_INACTIVE. The second row shows that the
    // stored mode counts too. Rows with a waiting controller have no route and stand on a page
    // other than that controller's own, so the waiting alone must cause the refusal.
    const std::vector<Case> cases = {
        {"access route runs on its page", models::ApplicationMode::invisibleAccess,
         ApplicationMode::invisibleAccess, route(1, UserRouteStatus::ROUTE_ACTIVE, false), none,
         true},
        {"access route of another mode", models::ApplicationMode::invisibleAccess,
         ApplicationMode::brelloc, route(1, UserRouteStatus::ROUTE_ACTIVE, false), none, false},
        {"access controller waits",
         models::ApplicationMode::brelloc,
         ApplicationMode::brelloc,
         {},
         [&] { context.invisibleAccess().startWaiting(); },
         true},
        {"service route runs on its page", models::ApplicationMode::invisibleServices,
         ApplicationMode::invisibleServices, route(2, UserRouteStatus::PENDING_STOP, true), none,
         true},
        {"services controller waits",
         models::ApplicationMode::anonymisationPlatform,
         ApplicationMode::anonymisationPlatform,
         {},
         [&] { context.invisibleService().startWaiting("svc"); },
         true},
        {"platform route runs on its page", models::ApplicationMode::anonymisationPlatform,
         ApplicationMode::anonymisationPlatform, route(3, UserRouteStatus::ROUTE_INACTIVE, false),
         none, true},
        {"platform controller waits",
         models::ApplicationMode::invisibleServices,
         ApplicationMode::invisibleServices,
         {},
         [&] { context.anonymisationPlatform().startWaiting("7"); },
         true},
        {"anonymised service route runs on its page",
         models::ApplicationMode::anonymisationServices, ApplicationMode::anonymisationServices,
         route(4, UserRouteStatus::ROUTE_ACTIVE, true), none, true},
        {"anonymised services controller waits",
         models::ApplicationMode::brelloc,
         ApplicationMode::brelloc,
         {},
         [&] { context.anonymisationService().startWaiting("svc"); },
         true},
        {"gateway route runs on its page", models::ApplicationMode::brelloc,
         ApplicationMode::brelloc, route(5, UserRouteStatus::RECONNECTING, false), none, true},
        {"service route on the platform page", models::ApplicationMode::anonymisationPlatform,
         ApplicationMode::anonymisationPlatform, route(6, UserRouteStatus::ROUTE_ACTIVE, true),
         none, false},
        {"nothing runs",
         models::ApplicationMode::brelloc,
         ApplicationMode::brelloc,
         {},
         none,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forced, so that nothing can refuse the way to the row's starting page.
        router().navigateTo(c.from, true);
        // Set after the navigation, so the row's own mode has the last word. The second row
        // depends on this, as its mode differs from its page.
        global().setApplicationMode(c.mode);
        if (c.route) {
            global().putRoute(*c.route);
        }
        c.wait();
        // No row starts on the sign-in page, so going there is a real change of page in each of
        // them.
        const AppRoute target = ShellPage::signin;
        if (c.refused) {
            // Caught by hand because the text of the refusal is checked as well as its type.
            // ADD_FAILURE does not leave the test, so the reset at the end of the row still runs.
            try {
                router().navigateTo(target);
                ADD_FAILURE() << "not refused";
            } catch (const providers::NavigateError& refusal) {
                EXPECT_STREQ(refusal.what(), "Please firstly disconnect");
            }
            // A refused change must leave the page as it was, not halfway to the target.
            EXPECT_EQ(router().route(), c.from);
            // The same page stays without complaint, and a forced change always goes.
            EXPECT_NO_THROW(router().navigateTo(c.from));
            EXPECT_NO_THROW(router().navigateTo(target, true));
            EXPECT_EQ(router().route(), target);
        } else {
            EXPECT_NO_THROW(router().navigateTo(target));
            EXPECT_EQ(router().route(), target);
        }
        // Back to a quiet state for the next row.
        if (c.route) {
            global().removeRoute(c.route->id);
        }
        // An absent status takes the access controller out of its waiting; the other three have
        // reset() for that. A controller still waiting would refuse the later rows that expect to
        // pass, such as "nothing runs".
        test::await(context.invisibleAccess().onStatusChanged(std::nullopt));
        context.invisibleService().reset();
        context.anonymisationPlatform().reset();
        context.anonymisationService().reset();
    }
}

TEST_F(StateObjectsTest, GoingToTheAccessPageReloadsItsSwitches) {
    bootWith(signedInUserInGatewayMode);
    // Written straight to the service while the shell stands on another page, so the client's own
    // copy can learn of the switches only by loading them.
    test::await(rpc().setInvAccessAutoRetryParams(models::AutoRetryParams{true, true},
                                                  models::AutoRetrySettingType::setBoth));
    auto& access = shell.context().invisibleAccess();
    // Opens the panel, so that its closing later shows that arriving on the page has cleared the
    // state.
    access.toggleCustomNodes();
    router().navigateTo(ShellPage::signin, true);
    router().navigateTo(models::ApplicationMode::invisibleAccess);
    // The page's own load on arrival may bring the switches first; the panel closes once the
    // ready state has been cleared.
    ASSERT_TRUE(
        test::waitUntil([&] { return access.autoRetry() && !access.showCustomNodes(); }, 10s));
    EXPECT_TRUE(access.killSwitch());
}

// Signing in over the bare link gives the service a token without telling the shell, so auth()
// stays logged out. The global state does note the invalid token, which shows that the news
// arrived, but no alert, page change or tokenChanged() may follow.
TEST_F(StateObjectsTest, AnInvalidTokenWhileNobodyIsSignedInChangesNothing) {
    bootWith(signedOut);
    ASSERT_EQ(auth().status(), AuthStatus::loggedOut);
    test::await(test::signInDemoUser(rpc()));
    ASSERT_TRUE(sim().control().ok("invalidate-token"));
    ASSERT_TRUE(test::waitUntil([&] { return !global().isTokenValid(); }, 10s));
    EXPECT_FALSE(shell.context().tokenValidity().tokenChanged());
    EXPECT_TRUE(shell.alert().isEmpty());
    EXPECT_EQ(router().route(), ShellPage::signin);
}

TEST_F(StateObjectsTest, AnInvalidTokenInAccessModeSignsOut) {
    bootWith(signedInUser);
    test::await(test::startAccessRoute(rpc()));
    // The client has to know of the route before the token fails, so that the sign-out has
    // something to stop.
    ASSERT_TRUE(test::waitUntil([&] { return global().isAnyRouteActive(); }, 10s));
    ASSERT_TRUE(sim().control().ok("invalidate-token"));
    ASSERT_TRUE(test::waitUntil([&] { return router().route() == ShellPage::signin; }, 10s));
    EXPECT_EQ(auth().status(), AuthStatus::loggedOut);
    EXPECT_TRUE(shell.context().tokenValidity().tokenChanged());
    EXPECT_EQ(shell.alert(), "Unable to validate token. Please try logging in again.");
    // The routes were asked to stop and the platform session ends behind the sign-in screen.
    ASSERT_TRUE(test::waitUntil([&] { return !test::await(rpc().getToken()).has_value(); }, 10s));
    // Asked of the service and not of the client's table, since the client could forget its routes
    // while they run on. An empty list passes as well.
    const auto routes = test::await(rpc().getAllRoutes());
    for (const auto& r : routes) {
        EXPECT_EQ(r.status, UserRouteStatus::ROUTE_INACTIVE);
    }
}

// The same event as in access mode, with another stored mode: the alert and tokenChanged() are the
// same, but the user stays signed in and the route keeps running. The service is asked for the
// route itself, so a stop that the client has not yet seen would show.
TEST_F(StateObjectsTest, AnInvalidTokenInGatewayModeKeepsTheUserAndTheRoutes) {
    bootWith(signedInUserInGatewayMode);
    const int id = test::await(test::startAccessRoute(rpc()));
    ASSERT_TRUE(test::waitUntil([&] { return global().isAnyRouteActive(); }, 10s));
    ASSERT_TRUE(sim().control().ok("invalidate-token"));
    ASSERT_TRUE(
        test::waitUntil([&] { return shell.context().tokenValidity().tokenChanged(); }, 10s));
    EXPECT_EQ(shell.alert(), "Unable to validate token. Please try logging in again.");
    EXPECT_EQ(auth().status(), AuthStatus::loggedIn);
    const auto running = test::await(rpc().getRoute(id));
    ASSERT_TRUE(running);
    EXPECT_NE(running->status, UserRouteStatus::ROUTE_INACTIVE);
    // The route was meant to survive the event, so the test has to stop it itself.
    test::await(test::stopEveryRoute(rpc()));
}

TEST_F(StateObjectsTest, DataConsumptionShowsThePercentageWithOneDecimal) {
    bootWith(signedInUser);
    struct Case {
        const char* command;
        const char* alert;
    };
    // The three values cover the formatting: 102.34 is cut to 102.3, 150 gains a decimal as 150.0,
    // and 87.5 stays. The texts differ from one another, so the alert of one row cannot satisfy
    // the wait of the next.
    const Case cases[] = {
        {"consumption exceeded 102.34", "You've exceeded your monthly data limit 102.3%"},
        {"consumption severely_exceeded 150",
         "You've significantly exceeded your monthly data limit 150.0%"},
        {"consumption warning 87.5", "You've used 87.5% of your monthly data limit"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(sim().control().ok(c.command)) << c.command;
        EXPECT_TRUE(test::waitUntil([&] { return shell.alert() == c.alert; }, 10s))
            << c.command << " -> " << shell.alert().toStdString();
    }
}

TEST_F(StateObjectsTest, TheRetryCountdownComesFromTheService) {
    bootWith(signedInUser);
    test::await(rpc().setConnectionSettings(models::DrevikSDKConnSettings{true, false}));
    const int id = test::await(test::startAccessRoute(rpc()));
    // Looks the route up afresh on each poll, because events change the table meanwhile. A route
    // that is not in the table yet gives a null pointer and counts as not having the status.
    const auto statusIs = [&](UserRouteStatus status) {
        const auto* r = global().routeTable().find(id);
        return r && r->status == status;
    };
    ASSERT_TRUE(test::waitUntil([&] { return statusIs(UserRouteStatus::ROUTE_ACTIVE); }, 10s));
    // Lost, and every retry fails: the service waits for its first retry (2 s in drevikd-sim).
    ASSERT_TRUE(sim().control().ok("lose-route " + QByteArray::number(id) + " always"));
    ASSERT_TRUE(
        test::waitUntil([&] { return statusIs(UserRouteStatus::PENDING_RECONNECTION); }, 10s));
    // Asked as soon as the wait for the retry shows in the table. Out of 2 seconds the answer may
    // still be 2 or already 1; a value of 0 or above 2 would not be this countdown.
    const std::optional<int> seconds = test::await(global().getAutoReconnectStatus(id));
    ASSERT_TRUE(seconds);
    EXPECT_GE(*seconds, 1);
    EXPECT_LE(*seconds, 2);
    // A route the service does not know has no countdown.
    EXPECT_FALSE(test::await(global().getAutoReconnectStatus(987654)));
    // The retries were told to fail for good, so the route would go on trying during the next
    // test.
    test::await(test::stopEveryRoute(rpc()));
}

// Follows the token through its checks: an empty text and one with an unknown prefix are refused
// and leave no token behind, while the service's own token brings the user's data with it.
TEST_F(StateObjectsTest, VerifyingAndReloadingTheSignedInUser) {
    bootWith(signedInUser);
    auto& a = auth();
    EXPECT_FALSE(test::await(a.verifyToken(std::string())));
    EXPECT_FALSE(a.token().has_value());
    EXPECT_FALSE(test::await(a.verifyToken(std::string("xyzNoKnownPrefix"))));
    EXPECT_FALSE(a.token().has_value());

    const auto token = test::await(rpc().getToken());
    ASSERT_TRUE(token);
    EXPECT_TRUE(test::await(a.verifyToken(token)));
    EXPECT_TRUE(a.hasToken());
    ASSERT_NE(a.entity(), nullptr);
    EXPECT_EQ(a.entity()->name.empty(), false);

    // The service cannot load the user: verification fails, and a reload signs out.
    ASSERT_TRUE(sim().control().ok(
        R"(fail get_platform_user_info platform {"platform_code":"ERR_NETWORK"})"));
    // The very token that passed above now fails, so the refusal comes from the loading of the
    // user and not from the token's form.
    EXPECT_FALSE(test::await(a.verifyToken(token)));
    EXPECT_FALSE(a.token().has_value());
    EXPECT_FALSE(test::await(a.reloadUser()));
    EXPECT_EQ(a.status(), AuthStatus::loggedOut);
    ASSERT_TRUE(sim().control().ok("clear-faults"));
    // The service kept its session through the fault, so a reload is enough to sign the user in
    // again, without credentials.
    EXPECT_TRUE(test::await(a.reloadUser()));
    EXPECT_EQ(a.status(), AuthStatus::loggedIn);

    // A device token names the device.
    test::await(test::useDeviceToken(rpc()));
    EXPECT_TRUE(test::await(a.reloadUser()));
    ASSERT_TRUE(std::holds_alternative<models::DrevikDeviceInfo>(*a.signedIn()));
}

TEST_F(StateObjectsTest, LogoutEndsTheSessionAndClearsTheStoredAccessSettings) {
    bootWith(signedInUser);
    // Both switches are turned on and an access route is stored first, so that the clearing can be
    // told from values that were empty all along.
    test::await(rpc().setInvAccessAutoRetryParams(models::AutoRetryParams{true, true},
                                                  models::AutoRetrySettingType::setBoth));
    test::await(rpc().setAccessRoute(models::SetPlatformConstraintCommand::add,
                                     models::DrevikRouteConstraint{}));
    test::await(auth().logout());
    EXPECT_EQ(auth().status(), AuthStatus::loggedOut);
    EXPECT_EQ(auth().entity(), nullptr);
    EXPECT_FALSE(test::await(rpc().getToken()));
    const auto params = test::await(rpc().getInvAccessAutoRetryParams());
    EXPECT_FALSE(params.autoRetry);
    EXPECT_FALSE(params.killSwitch);
    // Polled, as the stored access route may disappear a little after logout() has returned.
    EXPECT_TRUE(test::waitUntil([&] { return !test::await(rpc().getAccessRoute()); }, 5s));

    // Ending a session that is already gone fails, and the status stays as it was.
    auth().setStatus(AuthStatus::loggedIn);
    ASSERT_TRUE(sim().control().ok(
        R"(fail do_platform_user_logout platform {"platform_code":"ERR_AUTH_REQUIRED"})"));
    // The link's exception reaches the caller, who can then report it. The status must still be
    // loggedIn afterwards, so a failed logout does not look like a finished one.
    EXPECT_THROW(test::await(auth().logout()), link::DrevikAPIException);
    EXPECT_EQ(auth().status(), AuthStatus::loggedIn);
}

int main(int argc, char** argv) {
    // The shell makes a window, and Qt needs its application object before the first widget. It is
    // built before the tests run and outlives them.
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
