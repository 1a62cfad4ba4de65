// The anonymisation-services mode against drevikd-sim, widgets offscreen: the columns' texts, the
// settings each listed service gets, the offline row, editing and saving a service's
// constraints, connecting the ticked services together with their current addresses shown,
// restarting and disconnecting them, refused starts, and the reset that deletes the stored
// settings.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <chrono>
#include <functional>
#include <nlohmann/json.hpp>

#include "../access/AccessDialogs.h"
#include "ServicesFixture.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVDataTableHeader.h"
#include "components/kit/DVFittedText.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVInput.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialog.h"
#include "components/kit/WidgetText.h"
#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "models/AutoRetryParams.h"
#include "providers/AnonymisationServiceProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/common/Alerts.h"
#include "screens/common/RouteActionLabel.h"
#include "screens/frame/DVSidebar.h"
#include "screens/frame/DVTopbar.h"
#include "screens/services/AnonymisationServiceLeft.h"
#include "screens/services/AnonymisationServicePage.h"
#include "screens/services/AnonymisationServiceTexts.h"
#include "screens/services/ServiceRouteCustomization.h"
#include "screens/services/ServiceRoutePanels.h"
#include "screens/services/ServiceSettingsEditor.h"
#include "support/AwaitTask.h"
#include "support/ClippedTexts.h"
#include "support/ScreenReaderGaps.h"

using namespace drevik;
using namespace std::chrono_literals;
using models::NodeRole;
using models::UserRouteStatus;
using screens::AnonymisationServiceLeft;
using test::click;

namespace {

// --- The columns' texts ---

models::DrevikNode node(const std::string& address, const std::string& country) {
    // unknown() supplies a node with just the address, and the country is then added, so these
    // nodes differ from unknown ones in what the texts print in brackets.
    models::DrevikNode result = models::DrevikNode::unknown(address);
    result.country = country;
    return result;
}

TEST(AnonymisationServiceTexts, IdsStatusesLabelsAndTheTwoRouteColumns) {
    i18n::LocaleSettings locale;
    const auto texts = locale.translations();
    EXPECT_EQ(screens::anonymisationServiceTexts::shortId("abcdef123456"), "...3456");
    // Four characters are the limit: "abcd" stays whole, while "abcde" is the shortest id that
    // gets cut, to "...bcde".
    EXPECT_EQ(screens::anonymisationServiceTexts::shortId("abcd"), "abcd");
    EXPECT_EQ(screens::anonymisationServiceTexts::shortId("abcde"), "...bcde");
    EXPECT_EQ(screens::anonymisationServiceTexts::statusText(texts,
                                                             UserRouteStatus::PENDING_RECONNECTION),
              "Retrying");
    EXPECT_EQ(screens::anonymisationServiceTexts::statusText(texts, UserRouteStatus::RECONNECTING),
              "Reconnecting...");
    // The same status has two wordings: the status column says "Retrying", but the action button
    // says "Reconnecting...".
    EXPECT_EQ(screens::routeActionLabel(texts, UserRouteStatus::PENDING_RECONNECTION, false),
              "Reconnecting...");
    // With the last argument true the label is "Waiting..." even for an active route, so waiting
    // takes precedence over the status.
    EXPECT_EQ(screens::routeActionLabel(texts, UserRouteStatus::ROUTE_ACTIVE, true), "Waiting...");

    const std::vector<models::DrevikNode> pool{node("198.51.100.7", "Germany"),
                                               node("198.51.100.8", "France")};
    // The lookups capture the pool by reference, so the pool has to outlive them.
    const screens::anonymisationServiceTexts::NodeLookup nodes{
        [&pool](NodeRole) -> const std::vector<models::DrevikNode>& { return pool; },
        [&pool](const std::string& address) {
            for (const auto& each : pool) {
                if (each.address == address) {
                    return each;
                }
            }
            return models::DrevikNode::unknown(address);
        }};
    // Covers each way to constrain a node: by country, by an address in the pool, by continent and
    // by an address not in the pool. ps2 is left unset and prints as "Automatic".
    models::DrevikRouteConstraint constraint;
    constraint.pu1.country = "Germany";
    constraint.pu2.ip = "198.51.100.8";
    constraint.ps1.continent = "Europe";
    constraint.pr.ip = "203.0.113.99";

    // The privacy column calls ps1 "Master" and ps2 "Slave" and adds the Holo line. The tunnel
    // column below keeps Ps1 and Ps2 and has no Holo line, although the constraint sets one. The
    // blanks at the end are part of the text.
    EXPECT_EQ(screens::anonymisationServiceTexts::privacyText(texts, constraint, nodes),
              "    Pu1: Germany\n    Pu2: 198.51.100.8 (France)\n    Master: Europe\n"
              "    Slave: Automatic\n    Holo:  203.0.113.99 (unknown)\n    ");
    EXPECT_EQ(
        screens::anonymisationServiceTexts::tunnelText(texts, constraint, std::nullopt, nodes),
        "    Pu1: Germany\n    Pu2: 198.51.100.8 (France)\n    Ps1: Europe\n"
        "    Ps2: Automatic\n    ");
    models::DrevikRoute running;
    running.status = UserRouteStatus::ROUTE_ACTIVE;
    running.pu1 = "198.51.100.7";
    running.ps2 = "198.51.100.8";
    EXPECT_EQ(screens::anonymisationServiceTexts::tunnelText(texts, constraint, running, nodes),
              "    Pu1: Current: 198.51.100.7 (Germany)\n    Pu2: 198.51.100.8 (France)\n"
              "    Ps1: Europe\n    Ps2: Automatic\n    Current: 198.51.100.8 (France)\n    ");
}

// --- Against drevikd-sim ---

class AnonymisationServicesTest : public test::ServicesSuite {
protected:
    // Looks the control up afresh on each call. A row's controls are replaced when its route
    // changes, so tests should call this again and not hold on to a plain pointer.
    QWidget* control(const QString& nickname, const char* name) {
        return content().control(serviceId(nickname), QString::fromLatin1(name));
    }
    components::DVButton* button(const QString& nickname, const char* name) {
        // The cast gives null for a control that is not a DVButton.
        return qobject_cast<components::DVButton*>(control(nickname, name));
    }
    std::string serviceId(const QString& nickname) {
        // The settings are keyed by service id and the nickname is only inside the value, so this
        // walks the entries until one matches.
        for (const auto& [key, settings] : anon().serviceConstraints()) {
            if (settings.service.nickname == nickname.toStdString()) {
                return key;
            }
        }
        // Records a failure without ending the test, and the caller goes on with an empty id.
        ADD_FAILURE() << "no service " << nickname.toStdString();
        return {};
    }
    QString cell(const QString& nickname, int column) {
        // The table addresses its cells by position, so the service's row is first turned into
        // one.
        const int row = content().rowOf(serviceId(nickname));
        return content().table()->cellText(content().table()->positionOfRow(row), column);
    }
    QString statusOf(const QString& nickname) {
        return components::widgetText(control(nickname, "statusText"));
    }
    bool waitForStatus(const QString& nickname, const QString& text) {
        // Reads the status through statusOf() on every check, so the wait keeps working when the
        // row is built anew in the meantime.
        return test::waitUntil([&] { return statusOf(nickname) == text; }, 10s);
    }
    models::OrderedMap<std::string, models::DrevikAnonymisationServiceConstraint> stored() {
        // Asks the service directly, so tests can tell what is stored from what the provider holds
        // in memory.
        return test::await(rpc().getAPServiceRoute());
    }
    // Presses Edit on the service's row; the editor once it is open.
    screens::ServiceSettingsEditor& edit(const QString& nickname) {
        click(button(nickname, "edit"));
        test::drainEvents();
        auto* editor = host().findChild<screens::ServiceSettingsEditor*>();
        EXPECT_NE(editor, nullptr);
        return *editor;
    }
    bool editorClosed() {
        // Qt holds back deleteLater() deletions until control returns to the event loop. Sending
        // them here keeps an editor that is closed but not yet deleted from being found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return host().findChild<screens::ServiceSettingsEditor*>() == nullptr;
    }
    // Opens the route panel and waits until its animation has run.
    void openPanel(screens::ServiceRoutePanels& panels, int panel) {
        click(panels.header(panel));
        // An ASSERT leaves only this helper, and the calling test carries on after it.
        ASSERT_TRUE(panels.isOpen(panel));
        QWidget* body = panels.body(panel);
        // QWIDGETSIZE_MAX is Qt's value for "no height limit". The body's parent reaching it marks
        // the end of the opening, and the selectors are not clicked before that.
        ASSERT_TRUE(test::waitUntil([&] {
            return body->isVisible() && body->parentWidget()->maximumHeight() == QWIDGETSIZE_MAX;
        }));
        test::drainEvents();
    }
    // Picks, in the selector's two-level choice, the kind and then the entry.
    void choose(components::DVButton* selector, const QString& title, int kind,
                const QString& entry) {
        click(selector);
        components::SelectDialog* first = test::openDialog(host(), title);
        ASSERT_NE(first, nullptr);
        // `kind` is the row in the first dialog: the tests pass 2 to choose by country and 1 to
        // choose by continent.
        test::chooseEntry(*first, kind);
        components::SelectDialog* second = nullptr;
        // Both dialogs carry the same title, so only the pointer tells the second from a first one
        // that is still around.
        ASSERT_TRUE(test::waitUntil([&] {
            second = test::openDialog(host(), title);
            return second && second != first;
        }));
        const int index = int(test::entryTexts(*second).indexOf(entry));
        // indexOf() returns -1 for a missing entry. Stopping here keeps that from being used as a
        // row.
        ASSERT_GE(index, 0) << entry.toStdString();
        test::chooseEntry(*second, index);
        test::drainEvents();
    }
};

TEST_F(AnonymisationServicesTest, EachServiceGetsDefaultSettingsAndTheOfflineOneCannotBeActedOn) {
    showAnonPage();
    // Four services are online and one, Build Farm, is offline; the count of ticked services below
    // relies on this.
    ASSERT_EQ(anon().serviceConstraints().size(), 5u);
    for (const auto& [key, settings] : anon().serviceConstraints()) {
        SCOPED_TRACE(settings.service.nickname);
        EXPECT_EQ(settings.refreshPeriod, "Off");
        EXPECT_FALSE(settings.startOnBoot);
        EXPECT_EQ(settings.dataSource, "local_traffic_capture");
        EXPECT_EQ(settings.tunnelRouteConstraint, models::DrevikRouteConstraint{});
        EXPECT_EQ(settings.drevikRouteConstraint, models::DrevikRouteConstraint{});
        EXPECT_FALSE(settings.route.has_value());
    }
    EXPECT_EQ(cell("Team Wiki", AnonymisationServiceLeft::routeId), "...3a01");
    EXPECT_EQ(cell("Team Wiki", AnonymisationServiceLeft::source), "local_traffic_capture");
    // Holo is the last line of the privacy column, so checking the end of the text is enough to
    // find it.
    EXPECT_TRUE(cell("Team Wiki", AnonymisationServiceLeft::privacyRoute)
                    .endsWith("    Holo:  Automatic\n    "));
    EXPECT_FALSE(cell("Team Wiki", AnonymisationServiceLeft::tunnelRoute).contains("Holo"));

    EXPECT_EQ(statusOf("Team Wiki"), "Disconnected");
    EXPECT_TRUE(button("Team Wiki", "connect")->isEnabled());
    EXPECT_TRUE(button("Team Wiki", "edit")->isEnabled());
    // Opening and restarting need a running route, so both are off here even though the service is
    // online.
    EXPECT_FALSE(button("Team Wiki", "open")->isEnabled());
    EXPECT_FALSE(control("Team Wiki", "restart")->isEnabled());

    EXPECT_EQ(statusOf("Build Farm"), "Offline");
    EXPECT_FALSE(button("Build Farm", "connect")->isEnabled());
    EXPECT_FALSE(button("Build Farm", "edit")->isEnabled());
    EXPECT_FALSE(control("Build Farm", "restart")->isEnabled());
    // The tick box is off as well, so the offline service can't get into a joint connect by way of
    // its row.
    EXPECT_FALSE(control("Build Farm", "tick")->isEnabled());
    EXPECT_EQ(test::screenReaderGaps(&host()), QStringList());

    // With nothing running the header tick box ticks the online services only.
    click(content().headerTickBox());
    test::drainEvents();
    // Five services less the offline one make four.
    EXPECT_EQ(anon().selectedRouteKeys().size(), 4u);
    EXPECT_FALSE(anon().isCheckboxSelected(serviceId("Build Farm")));
    EXPECT_EQ(content().multirouteButton()->label(), "Connect Selected");
    anon().clearTicks();
}

TEST_F(AnonymisationServicesTest,
       EditedConstraintsAreSavedAndTheTickedServicesRunWithTheirAddresses) {
    showAnonPage();
    // The values come from the pools the simulator reports, each for the role it is later chosen
    // for, so the selectors are sure to offer them.
    const std::string country = context().invisibleAccess().countryPool(NodeRole::pu1).front();
    const std::string continent = context().invisibleAccess().continentPool(NodeRole::holo).front();

    screens::ServiceSettingsEditor& editor = edit("Team Wiki");
    auto* panels = editor.routePanels();
    EXPECT_FALSE(panels->isOpen(0));
    EXPECT_EQ(panels->header(0)->label(), "Tunnel Route (Click here to expand)");
    // A tunnel route has no Holo node, so the tunnel panel hides that selector, in line with the
    // tunnel column's text.
    EXPECT_TRUE(panels->body(0)->selector(NodeRole::holo)->isHidden());
    openPanel(*panels, 0);
    EXPECT_EQ(panels->header(0)->label(), "Tunnel Route");
    choose(panels->body(0)->selector(NodeRole::pu1), "Select Pu1 Node", 2,
           QString::fromStdString(country));
    EXPECT_EQ(panels->body(0)->selector(NodeRole::pu1)->label(), QString::fromStdString(country));
    // Opening the privacy panel closes the tunnel panel.
    openPanel(*panels, 1);
    EXPECT_FALSE(panels->isOpen(0));
    // The first panel takes time to close. Either its body or the parent around it may be the one
    // that is hidden, so both count.
    ASSERT_TRUE(test::waitUntil([&] {
        return panels->body(0)->isHidden() || !panels->body(0)->parentWidget()->isVisible();
    }));
    choose(panels->body(1)->selector(NodeRole::holo), "Select Devedade", 1,
           QString::fromStdString(continent));
    click(editor.saveButton());
    // Saving finishes some time after the click, so the service is asked until the country
    // appears. The tunnel constraint is optional and has to be present before its country is read.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto all = stored();
        const auto* saved = all.find(serviceId("Team Wiki"));
        return saved && saved->tunnelRouteConstraint &&
               saved->tunnelRouteConstraint->pu1.country == country;
    }));
    // The result is kept in a variable because `saved` points into it.
    const auto all = stored();
    const auto* saved = all.find(serviceId("Team Wiki"));
    ASSERT_NE(saved, nullptr);
    ASSERT_TRUE(saved->drevikRouteConstraint.has_value());
    // What is picked with the Holo selector is stored in the constraint's `pr` field.
    EXPECT_EQ(saved->drevikRouteConstraint->pr.continent, continent);
    EXPECT_TRUE(editorClosed());
    // The row shows the new constraint without the page being opened again.
    EXPECT_TRUE(cell("Team Wiki", AnonymisationServiceLeft::tunnelRoute)
                    .startsWith("    Pu1: " + QString::fromStdString(country) + "\n"));

    // Two services ticked and connected together.
    click(control("Team Wiki", "tick"));
    click(control("Mail", "tick"));
    test::drainEvents();
    ASSERT_EQ(content().multirouteButton()->label(), "Connect Selected");
    click(content().multirouteButton());
    ASSERT_TRUE(waitForStatus("Team Wiki", "Connected"));
    ASSERT_TRUE(waitForStatus("Mail", "Connected"));
    // Connecting the ticked services uses up the ticks, so a later joint action begins with none.
    EXPECT_TRUE(anon().selectedRouteKeys().empty());
    EXPECT_TRUE(button("Team Wiki", "open")->isEnabled());
    // A service can't be edited while its route runs.
    EXPECT_FALSE(button("Team Wiki", "edit")->isEnabled());
    const auto routeId = anon().reportedRouteId(serviceId("Team Wiki"));
    ASSERT_TRUE(routeId.has_value());
    auto* reference =
        qobject_cast<components::DVFittedText*>(control("Team Wiki", "activeReference"));
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->fullText(), "Active reference ID: " + QString::number(*routeId));
    // The tunnel column shows the addresses the route uses now.
    const auto used = anon().connectedNodeIP(NodeRole::pu1, serviceId("Team Wiki"));
    // The address may be missing when the route has no node in that role, so it is checked before
    // use.
    ASSERT_TRUE(used.has_value());
    EXPECT_TRUE(cell("Team Wiki", AnonymisationServiceLeft::tunnelRoute)
                    .startsWith("    Pu1: Current: " + QString::fromStdString(*used)));
    // Which node gets used isn't known beforehand, but its country must be the one chosen in the
    // tunnel panel.
    EXPECT_EQ(context().invisibleAccess().nodeByIP(*used).country, country);

    // One route's change makes its own row again; the other rows keep their controls.
    const QPointer<QWidget> mailConnect = control("Mail", "connect");
    // A QPointer turns null when its widget is deleted, so the comparison below never relies on a
    // dangling address.
    const QPointer<QWidget> wikiConnect = control("Team Wiki", "connect");
    // Works on a copy of the table's entry and puts it back with putRoute(), which changes the
    // status of just this route without involving the simulator.
    models::DrevikRoute lost = *context().global().routeTable().find(*routeId);
    lost.status = UserRouteStatus::RECONNECTING;
    context().global().putRoute(lost);
    // Read without a wait: the row follows the table within the putRoute() call.
    EXPECT_EQ(statusOf("Team Wiki"), "Reconnecting...");
    EXPECT_NE(control("Team Wiki", "connect"), wikiConnect.data());
    EXPECT_EQ(control("Mail", "connect"), mailConnect.data());
    lost.status = UserRouteStatus::ROUTE_ACTIVE;
    context().global().putRoute(lost);
    EXPECT_EQ(statusOf("Team Wiki"), "Connected");
    EXPECT_EQ(control("Mail", "connect"), mailConnect.data());

    // The refresh button rebuilds the route; it comes back under the same id.
    ASSERT_TRUE(control("Team Wiki", "restart")->isEnabled());
    click(control("Team Wiki", "restart"));
    // Looks for the route under its former id and also waits for the row, so both the table and
    // the page have to agree that it is connected again.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto* route = context().global().routeTable().find(*routeId);
        return route && route->status == UserRouteStatus::ROUTE_ACTIVE &&
               statusOf("Team Wiki") == "Connected";
    }));

    // Ticking every service that runs offers to disconnect them all.
    click(content().headerTickBox());
    test::drainEvents();
    // With routes running, the header box ticks those services only: two here, against the four
    // online ones when nothing ran.
    EXPECT_EQ(anon().selectedRouteKeys().size(), 2u);
    // The same button that connected the ticked services now disconnects them.
    click(content().multirouteButton());
    ASSERT_TRUE(waitForStatus("Team Wiki", "Disconnected"));
    ASSERT_TRUE(waitForStatus("Mail", "Disconnected"));
    EXPECT_FALSE(anon().isAnyRoutesActive());
}

TEST_F(AnonymisationServicesTest, CancelKeepsTheChosenPeriodAndTheEditorShowsTheService) {
    showAnonPage();
    screens::ServiceSettingsEditor& editor = edit("Mail");
    EXPECT_EQ(editor.dataSourceButton()->label(), "local_traffic_capture");
    click(editor.refreshPeriodButton());
    components::SelectDialog* periods = test::openDialog(host(), "Select Refresh\n period");
    ASSERT_NE(periods, nullptr);
    EXPECT_EQ(test::entryTexts(*periods),
              (QStringList{"Off", "5m", "10m", "20m", "30m", "1h", "3h", "1d"}));
    // Row 2 counts from zero: "Off", "5m", "10m".
    test::chooseEntry(*periods, 2);
    test::drainEvents();
    EXPECT_EQ(editor.refreshPeriodButton()->label(), "10m");
    EXPECT_EQ(test::screenReaderGaps(&editor), QStringList());
    click(editor.cancelButton());
    test::drainEvents();
    EXPECT_TRUE(editorClosed());
    // The row is read after the editor is gone. It still says "10m" because the period was changed
    // in what the page holds, while the service was sent nothing.
    auto* period = qobject_cast<components::DVFittedText*>(control("Mail", "refreshPeriod"));
    ASSERT_NE(period, nullptr);
    EXPECT_EQ(period->fullText(), "10m");
    // Nothing was stored.
    EXPECT_FALSE(stored().contains(serviceId("Mail")));
}

TEST_F(AnonymisationServicesTest, AStoredTunnelAskingForOneNodeTwiceIsRefusedAtOnce) {
    showAnonPage();
    const std::string id = serviceId("Git Server");
    // A copy, so changing it leaves the provider's own settings as they are.
    auto settings = *anon().serviceConstraints().find(id);
    const std::string address = context().invisibleAccess().nodePool(NodeRole::pu1).front().address;
    models::DrevikRouteConstraint tunnel;
    tunnel.pu1.ip = address;
    // The same address for two roles is what makes the tunnel invalid; any one address from the
    // pool would do.
    tunnel.pu2.ip = address;
    settings.tunnelRouteConstraint = tunnel;
    // Writes to the service directly, going round the editor. The test doesn't ask the provider to
    // read the settings again before it clicks.
    test::await(rpc().setAPServiceRoute(models::SetPlatformConstraintCommand::add, settings, id));
    click(button("Git Server", "connect"));
    ASSERT_TRUE(test::waitUntil([&] { return pageAlert() == "Error: You have duplicated nodes"; }));
    // The refusal comes before a start is under way: nothing is waiting, the button keeps its
    // label and no route is listed.
    EXPECT_FALSE(anon().isWaitingForAnyService());
    EXPECT_EQ(button("Git Server", "connect")->label(), "Connect");
    EXPECT_TRUE(context().global().serviceRoutes().empty());
}

TEST_F(AnonymisationServicesTest,
       AResetDeletesEveryStoredSettingAndTheServicesComeBackWithDefaults) {
    showAnonPage();
    const std::string id = serviceId("Mail");
    auto settings = *anon().serviceConstraints().find(id);
    settings.refreshPeriod = "1h";
    settings.dataSource = "";
    test::await(rpc().setAPServiceRoute(models::SetPlatformConstraintCommand::add, settings, id));
    // The service was written to directly, so the provider has to read the settings before it can
    // show them.
    test::await(anon().fetchRouteConstraints());
    // A stored empty data source is shown as the local capture.
    EXPECT_EQ(anon().serviceConstraints().find(id)->dataSource, "local_traffic_capture");
    EXPECT_EQ(anon().serviceConstraints().find(id)->refreshPeriod, "1h");

    anon().reset();
    // The provider's own settings are gone as soon as reset() returns, whereas the deletion in the
    // service takes time and is waited for below.
    EXPECT_TRUE(anon().serviceConstraints().empty());
    ASSERT_TRUE(test::waitUntil([&] { return stored().empty(); }));
    // Reading everything again brings the services back. "Off" in place of "1h" shows that the
    // stored value did not survive.
    test::await(anon().fetchData(true));
    EXPECT_EQ(anon().serviceConstraints().find(id)->refreshPeriod, "Off");
}

TEST_F(AnonymisationServicesTest, EditsAreOfferedOnlyOnceTheStoredSettingsAreReadSoASaveKeepsThem) {
    showAnonPage();
    const std::string id = serviceId("Mail");
    // Stored behind the page's back: the page holds the defaults until it reads them again.
    auto settings = *anon().serviceConstraints().find(id);
    // Each of these differs from its default: "1h" from "Off", true from false, and a country
    // where there was none. A save made from the defaults would therefore overwrite something the
    // checks can see.
    settings.refreshPeriod = "1h";
    settings.startOnBoot = true;
    models::DrevikRouteConstraint tunnel;
    tunnel.pu1.country = context().invisibleAccess().countryPool(NodeRole::pu1).front();
    settings.tunnelRouteConstraint = tunnel;
    test::await(rpc().setAPServiceRoute(models::SetPlatformConstraintCommand::add, settings, id));

    // Away and back, with the read of the stored settings answering well after the rest.
    host().hide();
    // The page must have stopped being ready before it is shown again. Otherwise the wait for
    // ready() below could succeed on the earlier state.
    ASSERT_TRUE(test::waitUntil([&] { return !anon().ready(); }));
    // The fixture's own control() hides the base class's function of that name, so the simulator
    // command needs the qualified call. It is sent while the page is hidden, ahead of the read it
    // is meant to slow down.
    test::ServicesSuite::control("delay get_ap_service_route_constraint 800");
    host().show();
    // The user edits as soon as the table is offered.
    ASSERT_TRUE(test::waitUntil([&] { return anon().ready(); }, 10s));
    // Lifts the delay, so that the reads made through stored() below are not slowed as well.
    test::ServicesSuite::control("delay get_ap_service_route_constraint 0");
    screens::ServiceSettingsEditor& editor = edit("Mail");
    // The editor already shows the stored period, which means it was not opened on the defaults.
    EXPECT_EQ(editor.refreshPeriodButton()->label(), "1h");
    // The filter is the only thing the user changes. Everything else in the save has to come from
    // the settings just read.
    editor.sourceFilter()->setText(QStringLiteral("port 443"));
    click(editor.saveButton());
    // Waiting for the new filter ensures that the values checked next come from this save and not
    // from the earlier direct write.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto all = stored();
        const auto* saved = all.find(id);
        return saved && saved->dataSourceFilter == "port 443";
    }));
    const auto all = stored();
    const auto* saved = all.find(id);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->refreshPeriod, "1h");
    EXPECT_TRUE(saved->startOnBoot);
    EXPECT_EQ(saved->tunnelRouteConstraint, tunnel);
}

TEST_F(AnonymisationServicesTest, TheSwitchesAreStoredAndRefusedWhileARouteRunsOrWithoutRetry) {
    showAnonPage();
    // Automatic retry is still off here, so the kill switch is refused and its box goes back to
    // unticked.
    click(content().killSwitchBox());
    ASSERT_TRUE(test::waitUntil(
        [&] { return pageAlert() == "Kill switch requires auto reconnect to be enabled"; }));
    EXPECT_FALSE(content().killSwitchBox()->isChecked());

    // The order matters: the kill switch is accepted only after automatic retry is on.
    click(content().autoRetryBox());
    ASSERT_TRUE(test::waitUntil([&] { return anon().autoRetry(); }));
    click(content().killSwitchBox());
    ASSERT_TRUE(test::waitUntil([&] { return anon().killSwitch(); }));
    // Read from the service, since the provider's values alone would not show that the switches
    // were stored.
    const models::AutoRetryParams saved = test::await(rpc().getAPServiceAutoRetryParams());
    EXPECT_TRUE(saved.autoRetry);
    EXPECT_TRUE(saved.killSwitch);

    click(button("Mail", "connect"));
    ASSERT_TRUE(waitForStatus("Mail", "Connected"));
    click(content().autoRetryBox());
    ASSERT_TRUE(test::waitUntil([&] { return pageAlert() == "Please firstly disconnect"; }));
    // The click would have turned the switch off. Both the provider's value and the box must still
    // say on.
    EXPECT_TRUE(anon().autoRetry());
    EXPECT_TRUE(content().autoRetryBox()->isChecked());
}

TEST_F(AnonymisationServicesTest, ARefusedChangeLeavesThePageAsTheServiceHoldsItAndSaysWhy) {
    showAnonPage();
    const std::string mail = serviceId("Mail");
    // Pairs the simulator procedure that is made to fail with the action that leads to it.
    struct Case {
        const char* name;
        const char* procedure;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"automatic retry", "set_ap_service_auto_retry_params",
         [&] { click(content().autoRetryBox()); }},
        {"settings", "do_set_ap_service_route_constraint",
         [&] {
             // Goes through the provider and not the editor: beginEdit() names the service first,
             // then the change applies to it, and saveEditedRoute() sends it.
             anon().beginEdit(mail);
             anon().setStartOnBoot(true);
             const auto outcome = test::await(anon().saveEditedRoute(mail));
             // With no editor involved, the test shows the returned alert itself, so that all
             // cases can be checked through the page's alert.
             if (outcome.alert) {
                 screens::showAlert(context(), *outcome.alert);
             }
         }},
        {"connect", "do_route_start", [&] { click(button("Mail", "connect")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name is in the message, so an alert left over from the case before can't
        // satisfy the wait.
        const QByteArray message = QByteArray("not stored: ") + c.name;
        // For the first case this makes: fail set_ap_service_auto_retry_params generic
        // {"error":"not stored: automatic retry"} 1. It must be sent before act(), which triggers
        // the call.
        test::ServicesSuite::control(QByteArray("fail ") + c.procedure + R"( generic {"error":")" +
                                     message + R"("} 1)");
        c.act();
        ASSERT_TRUE(test::waitUntil([&] { return pageAlert() == "Error: " + message; }))
            << pageAlert().toStdString();
        test::drainEvents();
        // The expected values come from the service and are not fixed, so the same checks suit
        // every case. This local hides the fixture's stored(), so the route settings below are
        // read through rpc().
        const auto stored = test::await(rpc().getAPServiceAutoRetryParams());
        EXPECT_EQ(anon().autoRetry(), stored.autoRetry);
        EXPECT_EQ(content().autoRetryBox()->isChecked(), stored.autoRetry);
        const auto settings = test::await(rpc().getAPServiceRoute());
        // A service without a stored entry counts as not starting on boot, which is the default
        // the page shows.
        const bool storedOnBoot = settings.find(mail) && settings.find(mail)->startOnBoot;
        EXPECT_EQ(anon().serviceConstraints().find(mail)->startOnBoot, storedOnBoot);
        EXPECT_EQ(statusOf("Mail"), "Disconnected");
        // A refused start must also end the waiting; otherwise the row would stay on "Waiting...".
        EXPECT_FALSE(anon().waitingForStatus().isWaiting(mail));
    }
}

}  // namespace

// On a laptop's screen, beside the side bar and under the top bar, with two routes showing their
// addresses: every text fits or ends in an ellipsis, no control is beyond the edge, and a cut
// text keeps all of it for the pointer and the screen reader.
TEST_F(AnonymisationServicesTest, OnALaptopScreenNoTextIsCutAndEveryActionIsInView) {
    // What is left of a 1366 by 768 screen once the side bar's width and the top bar's height are
    // taken off.
    const QSize laptopPage(1366 - screens::DVSidebar::kWidth, 768 - screens::DVTopbar::kHeight);
    showAnonPage(laptopPage);
    // Two connected routes put current addresses into the tunnel column, which gives the rows
    // their longer texts.
    click(control("Team Wiki", "tick"));
    click(control("Mail", "tick"));
    test::drainEvents();
    click(content().multirouteButton());
    ASSERT_TRUE(waitForStatus("Team Wiki", "Connected"));
    ASSERT_TRUE(waitForStatus("Mail", "Connected"));
    test::drainEvents();
    EXPECT_EQ(test::clippedTexts(&host()), QStringList());

    int cut = 0;
    // The second size is there to force cuts. The rules for cut texts are checked at both sizes,
    // while the check for clipped texts above applies to the laptop size.
    for (const QSize& size : {laptopPage, QSize(900, 700)}) {
        host().resize(size);
        test::drainEvents();
        for (const auto* text : host().findChildren<components::DVFittedText*>()) {
            // Texts that are hidden within the page are passed over, and so are those that fit, as
            // they need no tooltip.
            if (text->isVisibleTo(&host()) && text->isCut()) {
                ++cut;
                EXPECT_EQ(text->toolTip(), text->fullText());
                // The column texts begin and end with blanks. The tooltip keeps them, but the
                // spoken name is trimmed.
                EXPECT_EQ(text->accessibleName(), text->fullText().trimmed());
            }
        }
    }
    // Without a single cut text the loop would have checked nothing and still passed.
    EXPECT_GT(cut, 0) << "a narrow window cuts some cell";
    EXPECT_EQ(content().table()->header()->sectionText(AnonymisationServiceLeft::status), "Status");
}
