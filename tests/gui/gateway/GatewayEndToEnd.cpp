// The gateway end to end in a real X11 window against drevikd-sim: sign in, open the gateway page
// from the side bar, choose a data source, the router's traffic and the Devedade's country, start,
// lose the route and see the countdown, stop, and start again to find the gateway running after
// the client restarts.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include <chrono>

#include "../../integration/app/ServiceState.h"
#include "../access/AccessDialogs.h"
#include "../access/AccessFixture.h"
#include "GatewayFixture.h"
#include "components/kit/ChoiceRow.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVInput.h"
#include "components/kit/SelectDialog.h"
#include "providers/BrellocProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/auth/AuthCard.h"
#include "screens/frame/DVSidebar.h"
#include "screens/frame/DVSidebarEntry.h"
#include "screens/frame/MainView.h"
#include "screens/gateway/BrellocLeft.h"
#include "screens/gateway/BrellocMap.h"
#include "screens/gateway/BrellocPage.h"
#include "screens/gateway/DataSourceDialog.h"
#include "support/AwaitTask.h"

using namespace drevik;
using namespace std::chrono_literals;
using test::click;

namespace {

// Finds the gateway page's parts in the shell's window and waits on its status label, which is how
// the test follows the route.
class GatewayEndToEnd : public test::GatewaySuite {
protected:
    QWidget& window() { return shell().window; }
    // Looked up on each call and not kept, because a restart of the client comes with a new
    // window. It is null until the page exists.
    screens::BrellocPage* page() { return window().findChild<screens::BrellocPage*>(); }
    // Needs an existing page. status() checks for one first, so it can be polled at any time, but
    // other callers must have waited for the page.
    screens::BrellocLeft& left() { return *page()->left(); }
    QString status() { return page() ? left().statusLabel()->text() : QString(); }
    // The default of 15 seconds covers a start or a stop. Reconnecting after a loss is given
    // longer.
    bool waitForStatus(const QString& text, std::chrono::milliseconds timeout = 15s) {
        return test::waitUntil([&] { return status() == text; }, timeout);
    }
    void showWindow() {
        window().resize(1200, 720);
        window().show();
        window().activateWindow();
        // Clicks and keys are sent to widgets, so the window has to be on the screen first.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        test::drainEvents();
    }
};

// One long test on purpose of its order: each step starts from the state the step before has left
// in the service.
TEST_F(GatewayEndToEnd, SignInChooseStartLoseStopAndFindItRunningAfterARestart) {
    // The run is meant for a real X11 window, so another platform plugin ends the test here.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // The client is restarted after signing out, so that it comes up without a session and shows
    // the sign-in page.
    test::await(test::signOutOfPlatform(rpc()));
    restartClient();
    showWindow();
    ASSERT_EQ(shell().route(), providers::ShellPage::signin);

    auto* card = window().findChild<screens::AuthCard*>();
    ASSERT_TRUE(card);
    // Typed key by key into the editor, so the text goes through the field's own input handling.
    QTest::keyClicks(card->emailField()->editor(), test::ShellSimAccounts::kDemoEmail);
    QTest::keyClicks(card->passwordField()->editor(), test::ShellSimAccounts::kDemoPassword);
    click(card->primaryButton(screens::LoginState::password));
    ASSERT_TRUE(test::waitUntil(
        [&] { return shell().route() == models::ApplicationMode::invisibleAccess; }, 15s));

    screens::DVSidebarEntry* entry =
        shell().window.mainView()->sidebar()->entry(QStringLiteral("Gateway"));
    ASSERT_TRUE(entry);
    click(entry);
    ASSERT_TRUE(
        test::waitUntil([&] { return shell().route() == models::ApplicationMode::brelloc; }, 5s));
    // The page being visible is not enough: data sources and nodes arrive later, and the dialogs
    // below pick entries by position from them.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return page() && page()->isVisible() && !gateway().dataSourcePool().empty() &&
                   !access().allNodes().empty();
        },
        10s));
    ASSERT_TRUE(page()->showsMap());

    click(left().changeDataSourceButton());
    test::drainEvents();
    auto* sources = window().findChild<screens::DataSourceDialog*>();
    ASSERT_TRUE(sources);
    // The first row is expected to be kEth0, which the stored record confirms below.
    click(sources->rows().at(0));
    test::drainEvents();
    click(sources->routerTrafficBox());
    click(sources->okButton());
    test::drainEvents();

    click(left().selectCountryButton());
    components::SelectDialog* countries = test::openDialog(window(), "Select target country");
    ASSERT_TRUE(countries);
    // Read before the choice is made, because the name is compared later with the stored record
    // and with the label.
    const QString country = test::entryTexts(*countries).at(1);
    test::chooseEntry(*countries, 1);
    // The choices are saved in the background. Waiting until source, router traffic and country
    // are all in the stored record makes sure that the start uses them.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto stored = storedRecord();
            return stored.dataSource == kEth0 && stored.isRoutertrafficEnabled &&
                   stored.drevikRouteConstraint &&
                   stored.drevikRouteConstraint->pr.country == country.toStdString();
        },
        10s));
    // Set before the start, for the retry with its countdown after the route is lost.
    click(left().autoRetryBox());

    click(left().connectButton());
    ASSERT_TRUE(waitForStatus("Status: Connected"));
    models::Json service = serviceStatus();
    // The chosen source and the router's traffic show up as two entries in the service's list.
    EXPECT_EQ(service["gateway"]["dataSources"], models::Json({kEth0, kLocal}));
    EXPECT_EQ(runningRoutes(), 1) << service.dump();
    EXPECT_EQ(service["routes"].back()["origin"], "gateway");
    test::drainEvents();
    const auto publicAddress = gateway().connectedNodeIP(models::NodeRole::holo);
    ASSERT_TRUE(publicAddress);
    // Only the beginning is compared, since the label also names the country, which is checked
    // next.
    EXPECT_TRUE(left().devedadeLabel()->text().startsWith("Your public IP is: " +
                                                          QString::fromStdString(*publicAddress)))
        << left().devedadeLabel()->text().toStdString();
    EXPECT_TRUE(left().devedadeLabel()->text().contains(country));
    EXPECT_EQ(page()->gatewayMap()->path().size(), 5u);

    // The delay is set before the loss so that it already holds for the retry. It is taken back
    // once the countdown has been seen, and the route can then come up within the 20 seconds.
    ASSERT_TRUE(sim().control().ok("route-delay 3000"));
    ASSERT_TRUE(sim().control().ok("lose-route all 1"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return left().shownConnectButton()->label().startsWith("Retrying in"); }, 10s));
    ASSERT_TRUE(sim().control().ok("route-delay 0"));
    ASSERT_TRUE(waitForStatus("Status: Connected", 20s));

    click(left().shownConnectButton());
    ASSERT_TRUE(waitForStatus("Status: Disconnected"));
    // The service may still be taking the route down when the label has changed, so the count is
    // polled.
    EXPECT_TRUE(test::waitUntil([&] { return runningRoutes() == 0; }, 10s));
    EXPECT_EQ(serviceStatus()["gateway"]["on"], false);
    EXPECT_FALSE(storedRecord().drevikRoute);

    click(left().connectButton());
    ASSERT_TRUE(waitForStatus("Status: Connected"));
    // The id is what shows after the restart that this same route was found and no new one was
    // started.
    const int running = gateway().route()->id;
    // Widgets found before this call belong to the old window and must not be used after it.
    restartClient();
    showWindow();
    EXPECT_EQ(shell().route(), models::ApplicationMode::brelloc);
    ASSERT_TRUE(waitForStatus("Status: Connected"));
    ASSERT_TRUE(gateway().route());
    EXPECT_EQ(gateway().route()->id, running);
    // A count of one shows that the restarted client did not start a second route beside the
    // first.
    EXPECT_EQ(runningRoutes(), 1);

    // Shows that the restarted client can also stop a route it did not start itself, and leaves
    // none running.
    click(left().connectButton());
    ASSERT_TRUE(waitForStatus("Status: Disconnected"));
}

}  // namespace
