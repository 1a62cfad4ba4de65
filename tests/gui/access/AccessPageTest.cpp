// The invisible-access page as real widgets offscreen against drevikd-sim: its texts, its two
// layouts, the node panel, the switches' refusals, a connection from the button to the map, and
// the route it follows when the service still lists stopped ones.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AccessDialogs.h"
#include "AccessFixture.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVCountdownButton.h"
#include "components/kit/DVStatusIndicator.h"
#include "components/kit/SelectDialog.h"
#include "components/map/DVMap.h"
#include "link/RPCClient.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/PageRefreshProvider.h"
#include "screens/access/InvisibleAccessAdvancedCustomization.h"
#include "screens/access/InvisibleAccessLeft.h"
#include "screens/access/InvisibleAccessMap.h"
#include "screens/access/InvisibleAccessPage.h"
#include "support/AwaitTask.h"
#include "support/ScreenReaderGaps.h"

using namespace drevik;
using namespace std::chrono_literals;
using models::DrevikRouteConstraint;
using models::NodeRole;
using models::UserRouteStatus;
using test::click;

namespace {

// Drives the page through its widgets and checks the result on three levels: what the page shows,
// what the controller holds, and what the service has stored, read over rpc(). A test has to show
// the page before it uses left(), which looks the column up in the host window.
class AccessPageTest : public test::AccessSuite {
protected:
    screens::InvisibleAccessPage& showLoaded(QSize size = {600, 720}) {
        // Until a whole load has finished: one still under way would put back what it read.
        bool loaded = false;
        // Connected before the page is shown, so that a load that ends quickly is not missed. The
        // flag stays set once a change has come with nodes in the list, whatever later changes
        // bring.
        const auto watch = QObject::connect(
            &access(), &providers::InvisibleAccessProvider::changed, &shell().window,
            [&] { loaded = loaded || !access().allNodes().empty(); });
        auto& page = showPage(size);
        EXPECT_TRUE(test::waitUntil([&] { return loaded; }, 10s));
        QObject::disconnect(watch);
        test::drainEvents();
        return page;
    }
    screens::InvisibleAccessLeft& left() {
        // Looked up on each call rather than kept, so it also finds the right column after
        // restartClient() and a second showPage().
        return *host().findChild<screens::InvisibleAccessLeft*>();
    }
    QString statusText() { return left().statusLabel()->text(); }
    QString devedadeText() { return left().devedadeLabel()->text(); }
    // The column swaps its connect button for a countdown while it reconnects, so the label is
    // read from whichever of the two is on show.
    QString buttonLabel() { return left().shownConnectButton()->label(); }
    static QString spokenName(QWidget* widget) {
        // The name a screen reader would speak, asked of Qt's accessibility interface and not of
        // the widget's own label.
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }
    bool waitForStatus(const QString& text, std::chrono::milliseconds timeout = 10s) {
        return test::waitUntil([&] { return statusText() == text; }, timeout);
    }
    void clickSwitch(components::DVCheckbox* box) {
        click(box);
        // Lets the page react before the next line reads it: a refusal shows its alert and puts
        // the box back in this time. A change that needs the service's answer still has to be
        // waited for.
        test::drainEvents();
    }
};

// Rests on the state the fixture arranges: no route and no stored constraint, so both the IP and
// the country fall back to "Automatic" and the node panel stays folded.
TEST_F(AccessPageTest, WithoutARouteItNamesTheTargetDevedadeAsAutomatic) {
    showLoaded();
    EXPECT_EQ(statusText(), "Status: Disconnected");
    EXPECT_EQ(devedadeText(),
              "Selected target Devedade:<br>IP: Automatic - Country: <b>Automatic</b>");
    EXPECT_EQ(buttonLabel(), "Connect");
    EXPECT_EQ(left().connectButton()->type(), components::DVButtonType::primary);
    EXPECT_TRUE(left().selectCountryButton()->isEnabled());
    EXPECT_TRUE(left().customizeButton()->isVisible());
    EXPECT_FALSE(left().customization()->isVisible());
}

TEST_F(AccessPageTest, ScreenReadersHearEveryControlAndTabStartsOnTheFirstOne) {
    showLoaded({1200, 720});
    // The focus goes to the first control, not to the scrolling column around it.
    host().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host()));
    // Activating the window may already have placed the focus. Tab is pressed only when it has
    // not, since another Tab would move on to the second control.
    if (!QApplication::focusWidget()) {
        QTest::keyClick(&host(), Qt::Key_Tab);
    }
    EXPECT_EQ(QApplication::focusWidget(), left().selectCountryButton())
        << test::detail::describe(QApplication::focusWidget()).toStdString();

    // The panel is opened before the check so that its selectors are covered as well.
    click(left().customizeButton());
    test::drainEvents();
    ASSERT_TRUE(left().customization()->isVisible());
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // gaps found.
    EXPECT_EQ(test::screenReaderGaps(&host()), QStringList());

    // The status dot reads as the status.
    QAccessibleInterface* dot = QAccessible::queryAccessibleInterface(left().statusIndicator());
    EXPECT_EQ(dot->role(), QAccessible::Graphic);
    EXPECT_EQ(dot->text(QAccessible::Name), "Status: Disconnected");

    // Each selector names its hop, in the language in force.
    const struct {
        NodeRole role;
        const char* english;
        const char* french;
    } hops[] = {{NodeRole::pu1, "Pu1: Automatic", "Pu1 : Automatique"},
                {NodeRole::pu2, "Pu2: Automatic", "Pu2 : Automatique"},
                {NodeRole::slave, "Slave: Automatic", "Slave : Automatique"},
                {NodeRole::master, "Master: Automatic", "Master : Automatique"},
                {NodeRole::holo, "Devedade: Automatic", "Devedade : Automatique"}};
    for (const auto& hop : hops) {
        EXPECT_EQ(spokenName(left().customization()->selector(hop.role)), hop.english);
    }
    // The page is not built again here: the names have to follow the language while the widgets
    // live on.
    shell().locale.setLocaleRaw(u"fr");
    test::drainEvents();
    for (const auto& hop : hops) {
        EXPECT_EQ(spokenName(left().customization()->selector(hop.role)),
                  QString::fromUtf8(hop.french));
    }
    // The dot is held against the label, so the two must have changed together. The next check
    // rules out that both simply stayed in English.
    EXPECT_EQ(spokenName(left().statusIndicator()), left().statusLabel()->text());
    EXPECT_NE(left().statusLabel()->text(), "Status: Disconnected");
    shell().locale.setLocaleRaw(u"en");
    test::drainEvents();
}

// The two widths, 1200 and 600, lie on either side of the limit in the test's name. The button is
// expected to resize the window itself, and the layout follows from the new width.
TEST_F(AccessPageTest, TwoColumnsAboveEightHundredAndTheMapButtonSwitchesBetweenThem) {
    auto& page = showLoaded({1200, 720});
    ASSERT_TRUE(page.showsMap());
    EXPECT_EQ(left().width(), screens::InvisibleAccessPage::kLeftWidth);
    EXPECT_EQ(left().mapToggleButton()->label(), "Hide map");
    // The map shows the whole node list before any route exists, not just the nodes of a path.
    EXPECT_EQ(page.accessMap()->dvMap().nodes().size(), access().allNodes().size());

    click(left().mapToggleButton());
    test::drainEvents();
    EXPECT_EQ(host().size(), QSize(600, 720));
    EXPECT_FALSE(page.showsMap());
    // With the map gone the left column takes the full 600 of the window instead of its fixed
    // width.
    EXPECT_EQ(left().width(), 600);
    EXPECT_EQ(left().mapToggleButton()->label(), "Show map");

    click(left().mapToggleButton());
    test::drainEvents();
    EXPECT_EQ(host().size(), QSize(1200, 720));
    EXPECT_TRUE(page.showsMap());

    // A maximised window has no room to switch.
    access().setCanToggleMap(false);
    // Read without draining events, so the button has to disappear within the setter's own change
    // signal.
    EXPECT_FALSE(left().mapToggleButton()->isVisible());
}

TEST_F(AccessPageTest, TheTargetCountryIsStoredAndShown) {
    showLoaded();
    click(left().selectCountryButton());
    auto* dialog = test::openDialog(host(), "Select target country");
    ASSERT_TRUE(dialog);
    const QStringList entries = test::entryTexts(*dialog);
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries.front(), "Automatic");
    // Entry 0 is "Automatic", so entry 1 is the first real country; hence the check for at least
    // two entries above.
    const QString country = entries.at(1);
    test::chooseEntry(*dialog, 1);
    // Asks the service and not the controller, because the choice only counts once it is stored.
    // Waiting also gives the page time to take up the confirmed change that the next check reads.
    ASSERT_TRUE(test::waitUntil(
        [&] { return storedConstraint().pr.country == country.toStdString(); }, 5s));
    EXPECT_EQ(devedadeText(),
              "Selected target Devedade:<br>IP: Automatic - Country: <b>" + country + "</b>");

    click(left().selectCountryButton());
    dialog = test::openDialog(host(), "Select target country");
    ASSERT_TRUE(dialog);
    // "Automatic" has to clear the stored hop rather than store a country of that name.
    test::chooseEntry(*dialog, 0);
    ASSERT_TRUE(test::waitUntil([&] { return storedConstraint().pr.isAutomatic(); }, 5s));
}

TEST_F(AccessPageTest, ComingBackAfterAReconnectShowsTheStoredHopAtOnceAndStartOnBootKeepsIt) {
    showLoaded();
    const std::string country = access().countryPool(NodeRole::holo).front();
    models::DrevikRouteConstraint stored;
    stored.pr.country = country;
    // Stored over rpc() and so past the controller, as another view or an earlier run would have
    // left it. The page can only learn of it by loading.
    test::await(rpc().setAccessRoute(models::SetPlatformConstraintCommand::add, stored));
    const QString shown = "Selected target Devedade:<br>IP: Automatic - Country: <b>" +
                          QString::fromStdString(country) + "</b>";

    // A reconnect resets the controller to an all-automatic constraint while the page is away.
    const auto reconnectWhileAway = [&] {
        // Hidden before the reboot, so that the page cannot load while the client comes back up.
        // The automatic hop checked at the end proves that the controller really lost its copy;
        // otherwise the checks that follow would pass on the old one.
        host().hide();
        shell().drevik.reboot();
        ASSERT_TRUE(test::waitUntil(
            [&] { return shell().route() == models::ApplicationMode::invisibleAccess; }, 10s));
        EXPECT_TRUE(access().routeConstraint().pr.isAutomatic()) << "reset by the reboot";
    };

    // Back on the page it loads at once, not at the next refresh tick 30 s away.
    reconnectWhileAway();
    host().show();
    // The 5 s limit is far below the 30 s tick, so only a load set off by showing the page can
    // meet it.
    EXPECT_TRUE(test::waitUntil([&] { return devedadeText() == shown; }, 5s))
        << devedadeText().toStdString();

    // Ticking "Start on App's boot" before the page has loaded again keeps the stored hop.
    reconnectWhileAway();
    // The controller's own copy is all automatic at this point. Sending that copy with the boot
    // flag added would wipe the stored country, so the change has to start from what the service
    // holds.
    test::await(access().setStartOnBoot(true));
    ASSERT_TRUE(test::waitUntil([&] { return storedConstraint().startOnBoot; }, 5s));
    EXPECT_EQ(storedConstraint().pr.country, country);
    host().show();
    EXPECT_TRUE(test::waitUntil(
        [&] { return devedadeText() == shown && left().startOnBootBox()->isChecked(); }, 5s));
}

TEST_F(AccessPageTest, ARefusedStartOnBootPutsTheBoxBackAndShowsTheServiceWords) {
    showLoaded();
    // The fault must strike only one request, as the second click below sends the same change
    // again and expects it to be accepted.
    ASSERT_TRUE(sim().control().ok(
        R"(fail do_set_access_route_constraint generic {"error":"constraint locked"} 1)"));
    clickSwitch(left().startOnBootBox());
    ASSERT_TRUE(test::waitUntil([&] { return !pageAlert().isEmpty(); }, 5s));
    EXPECT_EQ(pageAlert(), "Error: constraint locked");
    EXPECT_FALSE(left().startOnBootBox()->isChecked());
    // The service is asked too: a box put back on the page would mean little if the change had
    // been stored after all.
    EXPECT_FALSE(storedConstraint().startOnBoot);

    // The box went back to unticked, so the same click asks for "on" once more.
    clickSwitch(left().startOnBootBox());
    ASSERT_TRUE(test::waitUntil([&] { return access().routeConstraint().startOnBoot; }, 5s));
    EXPECT_TRUE(left().startOnBootBox()->isChecked());
    EXPECT_TRUE(storedConstraint().startOnBoot);
}

TEST_F(AccessPageTest, TheKillSwitchNeedsAutoRetryAndAutoRetryOffClearsIt) {
    showLoaded();
    // The refusal comes from the client itself, so the alert is there right after the click and no
    // waiting is needed. The stored parameters, still both off, show that nothing was changed at
    // the service.
    clickSwitch(left().killSwitchBox());
    EXPECT_EQ(pageAlert(), "Kill switch requires auto reconnect to be enabled");
    EXPECT_FALSE(left().killSwitchBox()->isChecked());
    EXPECT_EQ(test::await(rpc().getInvAccessAutoRetryParams()), (models::AutoRetryParams{}));

    // From here the order is the permitted one: auto reconnect first, the kill switch after it is
    // confirmed.
    clickSwitch(left().autoRetryBox());
    ASSERT_TRUE(test::waitUntil([&] { return access().autoRetry(); }));
    clickSwitch(left().killSwitchBox());
    ASSERT_TRUE(test::waitUntil([&] { return access().killSwitch(); }));
    EXPECT_TRUE(left().killSwitchBox()->isChecked());

    clickSwitch(left().autoRetryBox());
    const models::AutoRetryParams off{};
    // The box and the stored value change at different moments, so both are polled in one
    // condition. Comparing with a default AutoRetryParams covers the two switches at once: a kill
    // switch left on at the service would keep this from passing.
    ASSERT_TRUE(test::waitUntil([&] {
        return !left().killSwitchBox()->isChecked() &&
               test::await(rpc().getInvAccessAutoRetryParams()) == off;
    }));
    EXPECT_FALSE(left().autoRetryBox()->isChecked());
}

TEST_F(AccessPageTest, LoadFailuresRetryPlatformErrorsAndShowTheUnknownErrorOtherwise) {
    ASSERT_TRUE(sim().control().ok(R"(fail get_nodes_list generic {"error":"broken"})"));
    // showPage() and not showLoaded(), which would wait in vain for nodes from a list that fails
    // to load.
    showPage();
    ASSERT_TRUE(test::waitUntil(
        [&] { return left().errorText() == "Application encountered an unknown error."; }, 5s));

    // A platform error is retried until a load succeeds, which clears the error.
    ASSERT_TRUE(sim().control().ok(
        R"(fail get_nodes_list platform {"platform_code":"ERR_NETWORK","message":"offline"})"));
    shell().context().pageRefresh().updateSelectedRefreshPeriod(QStringLiteral("Auto"));
    test::drainEvents();
    EXPECT_EQ(left().errorText(), "Application encountered an unknown error.")
        << "a platform error leaves the page as it was";
    // Nothing after this line asks for a load, so the page has to recover through its own retry
    // once the fault is gone.
    ASSERT_TRUE(sim().control().ok("fail get_nodes_list off"));
    ASSERT_TRUE(test::waitUntil([&] { return left().errorText().isEmpty(); }, 10s));
    EXPECT_FALSE(access().allNodes().empty());
}

TEST_F(AccessPageTest, ConnectWithAPanelChoiceSeeThePathLoseTheRouteAndDisconnect) {
    auto& page = showLoaded({1200, 720});
    // Switched on before connecting, since the switches refuse while a route is up and the
    // reconnect further down depends on it.
    click(left().autoRetryBox());
    ASSERT_TRUE(test::waitUntil([&] { return access().autoRetry(); }));

    // The Devedade constrained to a country through the node panel.
    click(left().customizeButton());
    test::drainEvents();
    auto* panel = left().customization();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->selector(NodeRole::holo)->label(), "Automatic");
    // Choosing a hop takes two dialogs: the first asks how to constrain it, the second for the
    // value. Both bear the same title, so the second is told apart by its pointer.
    click(panel->selector(NodeRole::holo));
    auto* how = test::openDialog(host(), "Select Devedade");
    ASSERT_TRUE(how);
    EXPECT_EQ(test::entryTexts(*how),
              (QStringList{"Automatic", "By continent", "By country", "By node IP"}));
    // Index 2 is "By country" in the list just checked.
    test::chooseEntry(*how, 2);
    auto* which = test::openDialog(host(), "Select Devedade");
    ASSERT_TRUE(which && which != how);
    const QStringList countries = test::entryTexts(*which);
    ASSERT_FALSE(countries.isEmpty());
    // A country with a node that is up, so the route can be made.
    QString country;
    // Taken from the pool and not from the dialog, whose texts do not say whether a node is up. A
    // country with only inactive nodes could be chosen, but the start would then have no Devedade
    // to use.
    for (const auto& node : access().nodePool(NodeRole::holo)) {
        if (node.active) {
            country = QString::fromStdString(node.country);
            break;
        }
    }
    ASSERT_TRUE(countries.contains(country));
    test::chooseEntry(*which, int(countries.indexOf(country)));
    // Connecting has to wait for this: the route is made from the stored constraint, so a click
    // sent earlier could still start an automatic one.
    ASSERT_TRUE(test::waitUntil(
        [&] { return storedConstraint().pr.country == country.toStdString(); }, 5s));
    EXPECT_EQ(panel->selector(NodeRole::holo)->label(), country);
    EXPECT_EQ(spokenName(panel->selector(NodeRole::holo)), "Devedade: " + country);

    click(left().connectButton());
    // No events are drained between the click and these two checks, so the button must lock at
    // once. That keeps a second click from starting another flow.
    EXPECT_EQ(buttonLabel(), "Waiting...");
    EXPECT_FALSE(left().connectButton()->isEnabled());
    ASSERT_TRUE(waitForStatus("Status: Connected"));
    // The status text can change before the rest of the page has caught up; the button, dot and
    // selectors are read after this.
    test::drainEvents();
    EXPECT_EQ(buttonLabel(), "Disconnect");
    EXPECT_EQ(spokenName(left().statusIndicator()), "Status: Connected");
    EXPECT_EQ(left().connectButton()->type(), components::DVButtonType::secondary);
    EXPECT_FALSE(left().selectCountryButton()->isEnabled());
    EXPECT_FALSE(panel->selector(NodeRole::pu1)->isEnabled());

    const auto publicIp = access().connectedNodeIP(NodeRole::holo);
    ASSERT_TRUE(publicIp);
    EXPECT_EQ(access().nodeByIP(*publicIp).country, country.toStdString())
        << "the route honours the stored constraint";
    EXPECT_EQ(devedadeText(), "Your public IP is: " + QString::fromStdString(*publicIp) +
                                  "<br>Country: <b>" + country + "</b>");
    // A hop left automatic names the node in use after the word, while the constrained Devedade
    // hop was shown by its country alone.
    EXPECT_TRUE(panel->selector(NodeRole::pu1)->label().startsWith("Automatic (Current: "));

    // Five nodes joined in the order the data travels, and each labelled with its role.
    const auto& path = page.accessMap()->path();
    ASSERT_EQ(path.size(), 5u);
    const auto holo = access().nodeByIP(*publicIp);
    // The path runs from the client's side outwards, so its last point must be the Devedade whose
    // address is shown as the public IP.
    EXPECT_EQ(path.back(), (map::LatLong{holo.lat, holo.lng}));
    std::set<QString> labels;
    for (const auto& node : page.accessMap()->dvMap().nodes()) {
        // Nodes outside the route carry no label. Collecting the rest in a set leaves their order
        // open but fails on a missing or an unexpected role name.
        if (!node.label.isEmpty()) {
            labels.insert(node.label);
        }
    }
    EXPECT_EQ(labels, (std::set<QString>{"Pu1", "Pu2", "Slave", "Master", "Devedade"}));

    // Switches refuse while connected.
    clickSwitch(left().autoRetryBox());
    EXPECT_EQ(pageAlert(), "Please firstly disconnect");
    EXPECT_TRUE(left().autoRetryBox()->isChecked());
    EXPECT_TRUE(access().autoRetry());

    // Lost on the service's command: the countdown to the next try.
    ASSERT_TRUE(sim().control().ok("lose-route all 1"));
    ASSERT_TRUE(waitForStatus("Status: Reconnecting..."));
    // The countdown takes the connect button's place, so from here buttonLabel() reads the
    // countdown.
    EXPECT_EQ(left().shownConnectButton(), left().countdownButton()->button());
    // The number changes while the test polls, so the pattern accepts any whole number: "Retrying
    // in 7s" matches, "Retrying in s" does not.
    EXPECT_TRUE(test::waitUntil(
        [&] { return QRegularExpression("^Retrying in \\d+s$").match(buttonLabel()).hasMatch(); },
        5s))
        << buttonLabel().toStdString();
    EXPECT_TRUE(page.accessMap()->path().empty()) << "no line while the route is down";
    // A longer limit than elsewhere, because the countdown has to run out before the new start
    // even begins.
    ASSERT_TRUE(waitForStatus("Status: Connected", 20s));

    click(left().connectButton());
    ASSERT_TRUE(waitForStatus("Status: Disconnected"));
    EXPECT_EQ(buttonLabel(), "Connect");
    // The service goes on listing stopped routes, so the check is for their status and not for an
    // empty list. The route lost earlier is held to it as well.
    for (const auto& route : test::await(rpc().getAllRoutes())) {
        EXPECT_EQ(route.status, UserRouteStatus::ROUTE_INACTIVE);
    }
}

TEST_F(AccessPageTest, StoppedRoutesTheServiceStillListsGiveWayToTheRouteStartedSince) {
    // Countries with a Devedade that is up: the stale routes go through the first, the stored
    // choice is the second, so a page that reads a stale route shows the wrong one.
    std::vector<std::string> countries;
    // Keeps each country once, in the order first met: active nodes in A, B, A give {A, B}.
    // Without that, countries[0] and countries[1] could be the same and a wrong route would go
    // unnoticed.
    for (const auto& node : test::await(rpc().getListHolo())) {
        if (node.active &&
            std::find(countries.begin(), countries.end(), node.country) == countries.end()) {
            countries.push_back(node.country);
        }
    }
    ASSERT_GE(countries.size(), 2u);
    const QString stored = QString::fromStdString(countries[1]);

    DrevikRouteConstraint stale;
    stale.pr.country = countries[0];
    std::set<int> staleIds;
    for (int i = 0; i < 3; ++i) {
        // The ids are kept so that the route started later can be told from these three, whatever
        // order the service lists them in.
        staleIds.insert(test::await(rpc().startPrivacyRoute(stale)).routeId);
    }
    test::await(rpc().stopAllRoutes());
    const auto serviceRoutes = [this] { return test::await(rpc().getAllRoutes()); };
    ASSERT_TRUE(test::waitUntil([&] {
        const auto routes = serviceRoutes();
        // The size is checked as well because all_of holds for an empty list, which would let the
        // test go on without any stale route.
        return routes.size() == 3 && std::all_of(routes.begin(), routes.end(), [](const auto& r) {
                   return r.status == UserRouteStatus::ROUTE_INACTIVE;
               });
    }));
    DrevikRouteConstraint choice;
    choice.pr.country = countries[1];
    test::await(rpc().setAccessRoute(models::SetPlatformConstraintCommand::add, choice));

    // The new client has not seen these routes start or stop; it knows them only from the
    // service's list, which is the case under test.
    restartClient();
    auto& page = showLoaded({1200, 720});
    // Waits until the client really holds the stale routes. Without this the checks below could
    // pass merely because the client had not heard of them yet.
    ASSERT_TRUE(test::waitUntil([&] {
        return shell().context().global().routeTable().size() == 3;
    })) << "the client lists the stopped routes";
    EXPECT_EQ(statusText(), "Status: Disconnected");
    EXPECT_EQ(devedadeText(),
              "Selected target Devedade:<br>IP: Automatic - Country: <b>" + stored + "</b>");
    EXPECT_TRUE(page.accessMap()->path().empty());

    click(left().connectButton());
    ASSERT_TRUE(waitForStatus("Status: Connected"));
    test::drainEvents();
    std::optional<models::DrevikRoute> fourth;
    for (const auto& route : serviceRoutes()) {
        // An id outside the recorded set belongs to the route the button started.
        if (!staleIds.count(route.id)) {
            fourth = route;
        }
    }
    ASSERT_TRUE(fourth && fourth->pr);
    EXPECT_EQ(fourth->status, UserRouteStatus::ROUTE_ACTIVE);
    const auto devedade = access().nodeByIP(*fourth->pr);
    EXPECT_EQ(devedade.country, countries[1]);
    // The address comes from the service's record of the new route. A page following a stale one
    // would show a node in countries[0] instead.
    EXPECT_EQ(devedadeText(), "Your public IP is: " + QString::fromStdString(*fourth->pr) +
                                  "<br>Country: <b>" + stored + "</b>");
    EXPECT_EQ(buttonLabel(), "Disconnect");
    // Asserted, not just expected, because back() on an empty path is undefined.
    ASSERT_EQ(page.accessMap()->path().size(), 5u);
    EXPECT_EQ(page.accessMap()->path().back(), (map::LatLong{devedade.lat, devedade.lng}));

    click(left().connectButton());
    ASSERT_TRUE(waitForStatus("Status: Disconnected"));
    EXPECT_EQ(buttonLabel(), "Connect");
    EXPECT_TRUE(page.accessMap()->path().empty());
    for (const auto& route : serviceRoutes()) {
        // Only the new route is of interest; the other three were seen inactive before the client
        // restarted.
        if (route.id == fourth->id) {
            EXPECT_EQ(route.status, UserRouteStatus::ROUTE_INACTIVE);
        }
    }
}

}  // namespace
