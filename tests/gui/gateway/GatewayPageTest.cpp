// The gateway page as real widgets offscreen against drevikd-sim: what it says while stopped, the
// data source dialog, the switches and their refusals, the node panel, load failures, and a run
// with its map, a lost route's countdown and the stop.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include <chrono>

#include "../access/AccessFixture.h"
#include "GatewayFixture.h"
#include "components/kit/ChoiceRow.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVCountdownButton.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialog.h"
#include "providers/BrellocProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/PageRefreshProvider.h"
#include "runtime/DrevikPreferences.h"
#include "screens/gateway/BrellocAdvancedCustomization.h"
#include "screens/gateway/BrellocLeft.h"
#include "screens/gateway/BrellocMap.h"
#include "screens/gateway/BrellocPage.h"
#include "screens/gateway/DataSourceDialog.h"
#include "support/AwaitTask.h"
#include "support/ScreenReaderGaps.h"

using namespace drevik;
using namespace std::chrono_literals;
using models::NodeRole;
using models::UserRouteStatus;
using test::click;

namespace {

// Reaches the widgets through the host window, so a page must have been shown before the helpers
// below are used. Clicks go to the widgets, while results are read from the page, the provider or
// the service.
class GatewayPageTest : public test::GatewaySuite {
protected:
    // Waits for both lists, since one of them arriving says nothing about the other. A timeout is
    // recorded as a failure, but the page is still returned.
    screens::BrellocPage& showLoaded(QSize size = {600, 720}) {
        auto& page = showPage(size);
        EXPECT_TRUE(test::waitUntil(
            [&] { return !gateway().dataSourcePool().empty() && !access().allNodes().empty(); },
            10s));
        test::drainEvents();
        return page;
    }
    // Looked up anew on each call, so it follows a page that replaced an earlier one.
    screens::BrellocLeft& left() { return *host().findChild<screens::BrellocLeft*>(); }
    QString statusText() { return left().statusLabel()->text(); }
    bool waitForStatus(const QString& text, std::chrono::milliseconds timeout = 15s) {
        return test::waitUntil([&] { return statusText() == text; }, timeout);
    }
    // Null when the click opened no dialog, so callers assert on the result first.
    screens::DataSourceDialog* openDataSources() {
        click(left().changeDataSourceButton());
        test::drainEvents();
        return host().findChild<screens::DataSourceDialog*>();
    }
    QStringList rowTexts(const screens::DataSourceDialog& dialog) {
        QStringList texts;
        for (const auto* row : dialog.rows()) {
            texts << row->accessibleName();
        }
        return texts;
    }
    // Returns a list rather than one name, so that two highlighted rows, or none, would fail a
    // comparison with the single expected entry.
    QStringList highlighted(const screens::DataSourceDialog& dialog) {
        QStringList texts;
        for (const auto* row : dialog.rows()) {
            if (row->isSelectedEntry()) {
                texts << row->accessibleName();
            }
        }
        return texts;
    }
    void clickSwitch(components::DVCheckbox* box) {
        click(box);
        test::drainEvents();
    }
};

// With the empty record from SetUp, the data source shows as an empty bold text and the target as
// Automatic in both places.
TEST_F(GatewayPageTest, StoppedItNamesTheGatewayItsDataSourceAndAnAutomaticDevedade) {
    showLoaded();
    EXPECT_EQ(left().titleLabel()->text(), "Brelloc");
    EXPECT_EQ(statusText(), "Status: Disconnected");
    EXPECT_EQ(left().dataSourceLabel()->text(), "Selected data source: <b></b>");
    EXPECT_EQ(left().devedadeLabel()->text(),
              "Selected target Devedade:<br>IP: Automatic - Country: <b>Automatic</b>");
    EXPECT_EQ(left().connectButton()->label(), "Connect");
    EXPECT_EQ(left().connectButton()->type(), components::DVButtonType::primary);
    EXPECT_TRUE(left().changeDataSourceButton()->isEnabled());
    EXPECT_TRUE(left().selectCountryButton()->isEnabled());
    EXPECT_EQ(test::screenReaderGaps(&host()), QStringList());
}

// Follows one choice through the dialog, the provider, the stored record and the page's label,
// closing once with Cancel and once with OK.
TEST_F(GatewayPageTest, TheDataSourceDialogStoresEachChoiceAtOnceAndBothActionsOnlyClose) {
    showLoaded();
    // Chosen before the dialog opens, so that there is a current entry to highlight.
    test::await(gateway().setDataSourceConstraint(kEth0));
    test::drainEvents();
    screens::DataSourceDialog* dialog = openDataSources();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(rowTexts(*dialog), QStringList({kEth0, kWlan0})) << "never the router's traffic";
    EXPECT_EQ(highlighted(*dialog), QStringList({kEth0}));
    EXPECT_EQ(test::screenReaderGaps(dialog->window()), QStringList());
    EXPECT_FALSE(dialog->routerTrafficBox()->isChecked());

    // Each choice shows once the service has stored it; the second goes before the first is
    // confirmed and must not store the first one away.
    click(dialog->rows().at(1));
    clickSwitch(dialog->routerTrafficBox());
    ASSERT_TRUE(test::waitUntil(
        [&] { return gateway().dataSource() == kWlan0 && gateway().routerTrafficCapture(); }, 5s));
    test::drainEvents();
    EXPECT_EQ(highlighted(*dialog), QStringList({kWlan0}));
    EXPECT_TRUE(dialog->routerTrafficBox()->isChecked());
    // Asks the service rather than the provider. A record holding only one of the two values would
    // mean that one write had overwritten the other.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            const auto stored = storedRecord();
            return stored.dataSource == kWlan0 && stored.isRoutertrafficEnabled;
        },
        10s));

    // Cancel takes nothing back: every change is already stored.
    click(dialog->cancelButton());
    ASSERT_TRUE(dialog->overlay()->isClosing());
    EXPECT_FALSE(dialog->isVisible());
    // Closing only schedules the dialog's deletion. These events are sent explicitly so that the
    // lookup below can find it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(host().findChild<screens::DataSourceDialog*>());
    EXPECT_EQ(gateway().dataSource(), kWlan0);
    // The router's traffic comes first, with spaces for its underscores, and the interface follows
    // under its raw name.
    EXPECT_EQ(left().dataSourceLabel()->text(),
              QString("Selected data source: <b>local traffic capture, %1</b>").arg(kWlan0));
    // A screen reader on the link that opened the choice hears what was chosen.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(left().changeDataSourceButton())
                  ->text(QAccessible::Description),
              QString("Selected data source: local traffic capture, %1").arg(kWlan0));

    // The keyboard reaches the entries and the actions; OK closes as Cancel does.
    dialog = openDataSources();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(highlighted(*dialog), QStringList({kWlan0}));
    ASSERT_TRUE(QApplication::focusWidget());
    // Row 1 of eth0, wlan0 is the stored wlan0, so focus on it shows that the dialog opens at the
    // current choice and not simply at the first row.
    EXPECT_EQ(QApplication::focusWidget(), dialog->rows().at(1)) << "the current entry";
    click(dialog->okButton());
    ASSERT_TRUE(dialog->overlay()->isClosing());
    EXPECT_FALSE(dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(host().findChild<screens::DataSourceDialog*>());
    EXPECT_TRUE(gateway().routerTrafficCapture());
}

// The kill switch may be on only while auto retry is on. From both off, the first click is
// refused; auto retry and then the kill switch go on; turning auto retry off takes both back to
// off.
TEST_F(GatewayPageTest, TheKillSwitchNeedsAutoRetryAndAutoRetryOffClearsIt) {
    showLoaded();
    clickSwitch(left().killSwitchBox());
    EXPECT_EQ(pageAlert(), "Kill switch requires auto reconnect to be enabled");
    // A click toggles a checkbox by itself, so a refusal also has to put the box back, not just
    // leave the provider unchanged.
    EXPECT_FALSE(left().killSwitchBox()->isChecked());
    EXPECT_FALSE(gateway().killSwitch());

    clickSwitch(left().autoRetryBox());
    clickSwitch(left().killSwitchBox());
    EXPECT_TRUE(left().killSwitchBox()->isChecked());
    // Reads the stored preference, which shows that the change went further than the widget.
    EXPECT_TRUE(runtime::DrevikPreferences::storedKillSwitch());
    clickSwitch(left().autoRetryBox());
    EXPECT_FALSE(left().autoRetryBox()->isChecked());
    EXPECT_FALSE(left().killSwitchBox()->isChecked());
    EXPECT_FALSE(runtime::DrevikPreferences::storedKillSwitch());
    EXPECT_FALSE(runtime::DrevikPreferences::storedAutoReconnect());

    clickSwitch(left().startOnBootBox());
    EXPECT_TRUE(left().startOnBootBox()->isChecked());
    // Start on boot is kept in the service's record, so it is polled for, while the two switches
    // above are stored locally and can be checked at once.
    ASSERT_TRUE(test::waitUntil([&] { return storedRecord().startOnBoot; }, 10s));
}

TEST_F(GatewayPageTest, TheNodePanelOpensWithTheGatewaysHopsAndHides) {
    // Set before the page exists, so the panel has to pick up a choice made earlier. Only the
    // continent is filled in, which makes "Europe" the text to show, while the untouched holo hop
    // stays Automatic.
    test::await(gateway().setNodeConstraint(NodeRole::pu1, [] {
        models::DrevikNodeConstraint continent;
        continent.continent = "Europe";
        return continent;
    }()));
    showLoaded();
    // Visibility is asked relative to the left column, so the answer depends on the panel and not
    // on the window around it.
    EXPECT_FALSE(left().customization()->isVisibleTo(&left()));
    click(left().customizeButton());
    test::drainEvents();
    auto* panel = left().customization();
    ASSERT_TRUE(panel->isVisibleTo(&left()));
    EXPECT_EQ(panel->nodeDisplayConstraint(NodeRole::pu1), "Europe");
    EXPECT_EQ(panel->nodeDisplayConstraint(NodeRole::holo), "Automatic");
    EXPECT_TRUE(panel->selector(NodeRole::holo)->isEnabled());
    EXPECT_EQ(test::screenReaderGaps(&host()), QStringList());
    // The hide link shows only on the access and gateway pages; this page alone is neither.
    access().toggleCustomNodes();
    test::drainEvents();
    EXPECT_FALSE(panel->isVisibleTo(&left()));
    EXPECT_TRUE(left().customizeButton()->isVisibleTo(&left()));
}

TEST_F(GatewayPageTest, LoadFailuresRetryPlatformErrorsAndShowTheUnknownErrorOtherwise) {
    // Set up before the page is shown, so that its very first load meets the failure.
    ASSERT_TRUE(sim().control().ok(R"(fail get_data_source generic {"error":"broken"})"));
    showPage();
    ASSERT_TRUE(test::waitUntil(
        [&] { return left().errorText() == "Application encountered an unknown error."; }, 5s));
    // The label holds the short error text plus the advice to contact support; errorText() gives
    // the first part alone.
    EXPECT_EQ(left().errorLabel()->text(),
              "Application encountered an unknown error.\n\nPlease contact Drevik if the error "
              "still persists.");

    // Takes the place of the generic failure, so the next load meets a platform error instead.
    ASSERT_TRUE(sim().control().ok(
        R"(fail get_data_source platform {"platform_code":"ERR_NETWORK","message":"offline"})"));
    // Selecting a refresh period prompts another load while the platform failure is in force.
    shell().context().pageRefresh().updateSelectedRefreshPeriod(QStringLiteral("Auto"));
    test::drainEvents();
    EXPECT_FALSE(left().errorText().isEmpty()) << "a platform error leaves the page as it was";
    ASSERT_TRUE(sim().control().ok("fail get_data_source off"));
    // Nothing is clicked between switching the failure off and this wait, so the page's own retry
    // has to succeed and clear the earlier error.
    ASSERT_TRUE(test::waitUntil([&] { return left().errorText().isEmpty(); }, 10s));
    EXPECT_EQ(gateway().dataSourcePool(), (std::vector<std::string>{kEth0, kWlan0}));
}

// Walks one run from start to stop: connected, refused change, lost route, countdown,
// reconnection, disconnected.
TEST_F(GatewayPageTest, ARunShowsItsMapAndDataSourcesCountsDownWhenLostAndStops) {
    auto& page = showLoaded({1200, 720});
    // The map checks below depend on this, so the test ends here if the page shows no map at a
    // width of 1200.
    ASSERT_TRUE(page.showsMap());
    test::await(gateway().setDataSourceConstraint(kEth0));
    test::await(gateway().setRouterTrafficCapture(true));
    // Auto retry starts off in each test; it is turned on here so that the lost route leads to a
    // countdown.
    clickSwitch(left().autoRetryBox());
    EXPECT_TRUE(page.gatewayMap()->path().empty());
    EXPECT_FALSE(page.gatewayMap()->caption()->isVisibleTo(page.gatewayMap()));

    click(left().connectButton());
    ASSERT_TRUE(waitForStatus("Status: Connected"));
    test::drainEvents();
    EXPECT_EQ(left().connectButton()->label(), "Disconnect");
    EXPECT_TRUE(left().devedadeLabel()->text().startsWith("Your public IP is: "));
    // The data source and the country cannot be changed during a run.
    EXPECT_FALSE(left().changeDataSourceButton()->isEnabled());
    EXPECT_FALSE(left().selectCountryButton()->isEnabled());
    EXPECT_EQ(page.gatewayMap()->path().size(), 5u);
    EXPECT_TRUE(page.gatewayMap()->caption()->isVisibleTo(page.gatewayMap()));
    EXPECT_TRUE(page.gatewayMap()->caption()->text().contains(kEth0));
    EXPECT_EQ(runningRoutes(), 1);

    clickSwitch(left().startOnBootBox());
    EXPECT_EQ(pageAlert(), "Please firstly disconnect");
    // The refused click must leave the box unchecked, as with the kill switch.
    EXPECT_FALSE(left().startOnBootBox()->isChecked());

    // Set before the route is lost so that it already applies when the retry begins, and lifted
    // again before the test waits for the reconnection.
    ASSERT_TRUE(sim().control().ok("route-delay 3000"));
    ASSERT_TRUE(sim().control().ok("lose-route all 1"));
    ASSERT_TRUE(test::waitUntil(
        [&] { return left().shownConnectButton()->label().startsWith("Retrying in"); }, 10s));
    // During the countdown another button stands in for the usual one, so shownConnectButton()
    // must return that one.
    EXPECT_EQ(left().shownConnectButton(), left().countdownButton()->button());
    ASSERT_TRUE(sim().control().ok("route-delay 0"));
    // No click brings the connection back. The longer timeout leaves room for the countdown as
    // well as the new start.
    ASSERT_TRUE(waitForStatus("Status: Connected", 20s));

    click(left().shownConnectButton());
    ASSERT_TRUE(waitForStatus("Status: Disconnected"));
    // The page can report the stop before the service has finished with its routes, so the count
    // is polled.
    EXPECT_TRUE(test::waitUntil([&] { return runningRoutes() == 0; }, 10s));
    EXPECT_FALSE(storedRecord().drevikRoute);
    EXPECT_TRUE(page.gatewayMap()->path().empty());
}

}  // namespace
