// The invisible-services page as real widgets offscreen against drevikd-sim: the cards and their
// states, two services connected together, a service going offline under its running route,
// "Open" through the desktop's handler with the local address behind the native one, the details
// dialog, refused starts and the page's loads.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <chrono>

#include "ServicesFixture.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVIconWidget.h"
#include "components/kit/DVStatusIndicator.h"
#include "components/kit/ModalOverlay.h"
#include "providers/AppRouterProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleServiceProvider.h"
#include "providers/PageRefreshProvider.h"
#include "screens/services/InvisibleServicePage.h"
#include "screens/services/InvisibleServicesLeft.h"
#include "screens/services/ServiceCard.h"
#include "support/AwaitTask.h"
#include "support/ScreenReaderGaps.h"

using namespace drevik;
using namespace std::chrono_literals;
using models::UserRouteStatus;
using test::click;

namespace {

// Drives the service cards as a user would: a test shows the page, scripts the simulator through
// control() where it needs a delay or a fault, presses a card's buttons and polls until the card,
// the provider or the message bar shows the result. Cards are looked up by service name on each
// use instead of being kept, so a poll reads the card that stands there now. A fault meant for the
// first load has to be set before showPage(), which returns once the list is loaded. The recording
// xdg-open is shared by the whole suite, while each test gets its own shell.
class ServicesPageTest : public test::ServicesSuite {
protected:
    // card() fails the test when no service has this name, so a misspelt name does not pass as an
    // empty status.
    QString status(const QString& nickname) { return card(nickname).statusLabel()->text(); }
    components::DVButton* connectButton(const QString& nickname) {
        return card(nickname).connectButton();
    }
    // Gives false at the time-out instead of failing by itself, so callers wrap it in ASSERT_TRUE.
    bool waitForStatus(const QString& nickname, const QString& text,
                       std::chrono::milliseconds timeout = 10s) {
        return test::waitUntil([&] { return status(nickname) == text; }, timeout);
    }
    // Asks the accessibility interface, which is what a screen reader receives, and not the
    // widget's own label.
    static QString spokenName(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }
    // Presses the card's connect button and waits until its route is up.
    void connectService(const QString& nickname) {
        // The same button disconnects a service whose route is up, so this helper is only for idle
        // services.
        click(connectButton(nickname));
        // A failed ASSERT leaves only this helper. The calling test carries on with the failure
        // recorded, so later failures may merely follow from this one.
        ASSERT_TRUE(waitForStatus(nickname, "Connected")) << status(nickname).toStdString();
    }
};

TEST_F(ServicesPageTest, EachServiceHasACardWithItsOrganisationStateAndButtons) {
    showPage();
    const auto& cards = left().cards();
    // An ASSERT, because the loop uses the card's index on the list of names: a sixth card would
    // read past its end.
    ASSERT_EQ(cards.size(), 5u);
    const QStringList names{"Team Wiki", "Git Server", "Remote Desktop", "Mail", "Build Farm"};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Checks the order as well: card 0 must be "Team Wiki" and card 4 "Build Farm".
        EXPECT_EQ(cards[i]->nameLabel()->text(), names[int(i)]);
        EXPECT_EQ(cards[i]->tenantLabel()->text(), "Drevik Demo Org");
    }

    screens::ServiceCard& wiki = card("Team Wiki");
    EXPECT_EQ(wiki.statusLabel()->text(), "Disconnected");
    // The indicator and the cross exclude each other: an online service shows the first, an
    // offline one the second.
    EXPECT_FALSE(wiki.indicator()->isHidden());
    EXPECT_TRUE(wiki.offlineCross()->isHidden());
    EXPECT_EQ(wiki.connectButton()->label(), "Connect");
    EXPECT_EQ(wiki.connectButton()->type(), components::DVButtonType::primary);
    EXPECT_TRUE(wiki.connectButton()->isEnabled());
    EXPECT_EQ(wiki.openButton()->label(), "Open");
    EXPECT_FALSE(wiki.openButton()->isEnabled());

    // The offline service: a red cross, "Offline", nothing to press but its details.
    screens::ServiceCard& builds = card("Build Farm");
    EXPECT_EQ(builds.statusLabel()->text(), "Offline");
    EXPECT_TRUE(builds.indicator()->isHidden());
    EXPECT_FALSE(builds.offlineCross()->isHidden());
    EXPECT_FALSE(builds.connectButton()->isEnabled());
    EXPECT_FALSE(builds.openButton()->isEnabled());
    EXPECT_TRUE(builds.detailsButton()->isEnabled());
    // Pressing the disabled button must start nothing. Draining the events gives a wrongly started
    // connection the chance to show up in the two checks that follow.
    click(builds.connectButton());
    test::drainEvents();
    EXPECT_FALSE(services().isWaitingForAnyService());
    EXPECT_TRUE(shell().context().global().serviceRoutes().empty());

    // The visible labels are the same on each card, so the spoken name adds the service to tell
    // them apart.
    EXPECT_EQ(spokenName(wiki.connectButton()), "Connect, Team Wiki");
    EXPECT_EQ(spokenName(wiki.openButton()), "Open, Team Wiki");
    EXPECT_EQ(spokenName(wiki.detailsButton()), "Service info, Team Wiki");
    EXPECT_TRUE(left().emptyText()->isHidden());
    // Compared with an empty list instead of testing for emptiness, so a failure prints the gaps
    // found.
    EXPECT_EQ(test::screenReaderGaps(&host()), QStringList());
}

TEST_F(ServicesPageTest, TwoServicesRunTogetherEachCardWithItsOwnStatus) {
    showPage();
    connectService("Team Wiki");
    connectService("Git Server");
    // Read again after the second start: a new route must not replace the one already running.
    EXPECT_EQ(status("Team Wiki"), "Connected");
    for (const QString& name : {"Team Wiki", "Git Server"}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(connectButton(name)->label(), "Disconnect");
        // The emphasis moves with the state: "Connect" is primary while idle, and once connected
        // "Open" takes that role and "Disconnect" becomes secondary.
        EXPECT_EQ(connectButton(name)->type(), components::DVButtonType::secondary);
        EXPECT_TRUE(card(name).openButton()->isEnabled());
        EXPECT_EQ(card(name).openButton()->type(), components::DVButtonType::primary);
        EXPECT_EQ(card(name).indicator()->state(), components::DVStatusIndicatorState::active);
    }
    EXPECT_EQ(status("Mail"), "Disconnected");
    EXPECT_EQ(shell().context().global().applicationMode(),
              models::ApplicationMode::invisibleServices);
    // Leaving the page while services run is refused.
    EXPECT_EQ(shell().context().global().serviceRoutes().size(), 2u);

    // The button now reads "Disconnect", so this press ends the route.
    click(connectButton("Team Wiki"));
    ASSERT_TRUE(waitForStatus("Team Wiki", "Disconnected"));
    EXPECT_FALSE(card("Team Wiki").openButton()->isEnabled());
    // Ending one route must leave the other running and its "Open" usable.
    EXPECT_EQ(status("Git Server"), "Connected");
    EXPECT_TRUE(card("Git Server").openButton()->isEnabled());
}

TEST_F(ServicesPageTest, WaitingLastsUntilTheFirstRouteEventOrTheTimeOut) {
    showPage();
    // Routes that take a while to come up.
    control("route-delay 1500");
    click(connectButton("Mail"));
    // "Waiting..." covers the time between the press and the first route event; after that the
    // label follows the route's own state.
    ASSERT_TRUE(test::waitUntil([&] { return connectButton("Mail")->label() == "Waiting..."; }));
    EXPECT_FALSE(connectButton("Mail")->isEnabled());
    EXPECT_TRUE(services().isWaiting());
    // The first event ends the waiting; the route then reports its own states.
    ASSERT_TRUE(test::waitUntil([&] { return !services().isWaiting(); }, 5s));
    // Read at once, without polling. It relies on the route delay set above to keep the route from
    // being up already.
    EXPECT_EQ(connectButton("Mail")->label(), "Connecting...");
    ASSERT_TRUE(waitForStatus("Mail", "Connected"));

    // A start the service never reports on ends its waiting at the time-out.
    control("delay get_route 6000");
    click(connectButton("Team Wiki"));
    ASSERT_TRUE(test::waitUntil([&] { return services().isWaiting(); }, 5s));
    // The limit here has to be longer than the provider's own time-out, or the test would give up
    // first.
    ASSERT_TRUE(test::waitUntil([&] { return !services().isWaiting(); }, 10s));
    // Rules out the waiting label only; what the button says instead is left open.
    EXPECT_NE(connectButton("Team Wiki")->label(), "Waiting...");
}

TEST_F(ServicesPageTest, AStartTheServiceRefusesIsShownAndLeavesTheServiceIdle) {
    showPage();
    // The trailing 1 limits the fault to one call, so the next start is not affected by it.
    control(
        R"(fail do_route_start platform {"platform_code":"ERR_USER_NOT_PERMITTED","message":"Not for you"} 1)");
    click(connectButton("Team Wiki"));
    ASSERT_TRUE(test::waitUntil([&] { return pageAlert() == "Error: Not for you"; }));
    // The refusal itself ends the waiting, so by the time the message shows the button can be
    // pressed again.
    EXPECT_FALSE(services().isWaiting());
    EXPECT_EQ(connectButton("Team Wiki")->label(), "Connect");
    EXPECT_TRUE(connectButton("Team Wiki")->isEnabled());

    // A second kind of failure, with a numeric code and no platform code. Its message differs from
    // the first, so an alert still standing from before cannot satisfy the wait.
    control(R"(fail do_route_start sdk {"code":1040,"message":"Service unreachable"} 1)");
    click(connectButton("Team Wiki"));
    ASSERT_TRUE(test::waitUntil([&] { return pageAlert() == "Error: Service unreachable"; }));
    EXPECT_FALSE(services().isWaiting());
    // Both faults are used up, so a normal start must work: the refusals left nothing behind that
    // blocks it.
    connectService("Team Wiki");
}

TEST_F(ServicesPageTest, AServiceThatGoesOfflineLosesItsRouteAndCannotConnect) {
    showPage();
    connectService("Remote Desktop");
    connectService("Mail");
    // The simulator is told the service's id, not its name, so the id is looked up first.
    control("service-status " + QByteArray::fromStdString(serviceId("Remote Desktop")) +
            " offline");
    // Nothing but the tunnel's end tells the client; the card still learns why.
    ASSERT_TRUE(waitForStatus("Remote Desktop", "Offline"));
    EXPECT_FALSE(connectButton("Remote Desktop")->isEnabled());
    EXPECT_FALSE(card("Remote Desktop").openButton()->isEnabled());
    // Only the route of the service that went offline may end.
    EXPECT_EQ(status("Mail"), "Connected");

    control("service-status " + QByteArray::fromStdString(serviceId("Remote Desktop")) + " online");
    // The fetch is awaited, so the status can be read right after it without polling.
    test::await(services().fetchData(false));
    EXPECT_EQ(status("Remote Desktop"), "Disconnected");
    connectService("Remote Desktop");
}

TEST_F(ServicesPageTest, OpenHandsTheDesktopTheNativeAddressWithTheLocalOneBehindIt) {
    showPage();
    // "Open" is inert until the route is up.
    click(card("Team Wiki").openButton());
    // Gives a wrongly started open time to run before the list is found empty.
    test::drainEvents();
    EXPECT_EQ(xdgOpen().opened(), QStringList());

    connectService("Team Wiki");
    click(card("Team Wiki").openButton());
    // xdg-open is a program of its own that writes to a file, so its record appears some time
    // after the press.
    ASSERT_TRUE(test::waitUntil([&] { return !xdgOpen().opened().isEmpty(); }));
    // Exactly one entry: the native address was taken, so the local one was not tried.
    EXPECT_EQ(xdgOpen().opened(), QStringList{"https://10.20.0.11:8443/wiki"});

    // The native rdp address is no URL a handler could be given (it names no host): the local
    // address opens instead, without complaint.
    xdgOpen().clear();
    // The record was cleared first; otherwise the wiki's address would end the wait below at once.
    connectService("Remote Desktop");
    click(card("Remote Desktop").openButton());
    ASSERT_TRUE(test::waitUntil([&] { return !xdgOpen().opened().isEmpty(); }));
    // The only entry is the local address, so the native one was dropped before reaching xdg-open.
    EXPECT_EQ(xdgOpen().opened(), QStringList{"rdp://10.20.0.13:3389"});
    test::drainEvents();
    EXPECT_EQ(pageAlert(), "");

    // Neither can be opened (the local address has no scheme): the failure is shown.
    xdgOpen().clear();
    // Has to follow clear(), which forgets refusals as well as opened addresses.
    xdgOpen().refuse({"ssh:"});
    connectService("Git Server");
    click(card("Git Server").openButton());
    ASSERT_TRUE(test::waitUntil([&] { return pageAlert() == "Failed to open link"; }));
    // A refused address is still recorded. The local one is missing because it was not handed over
    // at all.
    EXPECT_EQ(xdgOpen().opened(), QStringList{"ssh://git@10.20.0.12:22"});
}

TEST_F(ServicesPageTest, TheDetailsDialogShowsTheServiceAndItsLocalAddress) {
    showPage();
    // One online and one offline service, since the details must open for both.
    for (const auto& [name, lines] : std::vector<std::pair<QString, QStringList>>{
             {"Mail",
              {"Name: Mail", "Organization: Drevik Demo Org", "Status: Online",
               "Local URI: https://mail.drevik.internal:443/owa?lang=en"}},
             {"Build Farm",
              {"Name: Build Farm", "Organization: Drevik Demo Org", "Status: Offline",
               "Local URI: http://10.20.0.14:8080"}},
         }) {
        SCOPED_TRACE(name.toStdString());
        click(card(name).detailsButton());
        test::drainEvents();
        auto* overlay = host().findChild<components::ModalOverlay*>();
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->accessibleName(), "Service info");
        QStringList shown;
        for (auto* label : overlay->findChildren<QLabel*>("serviceInfoLine")) {
            shown << label->text();
            // The lines can be selected, so a user can copy the address out of the dialog.
            EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
        }
        EXPECT_EQ(shown, lines);
        EXPECT_EQ(test::screenReaderGaps(overlay), QStringList());
        QTest::keyClick(overlay, Qt::Key_Escape);
        EXPECT_TRUE(overlay->isClosing());
        // Deferred deletes are not run by ordinary event processing at this level, so they are
        // sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The old dialog must be gone, or the next round's findChild could return it instead of
        // the new one.
        ASSERT_EQ(host().findChild<components::ModalOverlay*>(), nullptr);
    }
}

TEST_F(ServicesPageTest, LoadsRetryPlatformErrorsAndShowOtherFailures) {
    // Set before the page is shown, so that the first load meets it. Two calls fail, and the load
    // must get through by retrying without showing an error.
    control(
        R"(fail get_user_services_accesses platform {"platform_code":"ERR_UNKNOWN","message":"busy"} 2)");
    showPage();
    EXPECT_EQ(left().cards().size(), 5u);
    EXPECT_FALSE(left().showsError());

    // Any other failure: the error and whom to ask, until a load succeeds again.
    control(R"(fail get_user_services_accesses generic {"message":"broken"} 1)");
    // Choosing "Auto" starts a load, even when it is chosen a second time as below.
    shell().context().pageRefresh().updateSelectedRefreshPeriod("Auto");
    ASSERT_TRUE(test::waitUntil([&] { return left().showsError(); }));
    // The service's own word "broken" is not shown; this kind of failure gets a fixed text.
    EXPECT_EQ(left().errorText(), "Application encountered an unknown error.");
    shell().context().pageRefresh().updateSelectedRefreshPeriod("Auto");
    // Waits for the spinner too, so that the cards are not counted in the middle of a load.
    ASSERT_TRUE(test::waitUntil([&] { return !left().showsError() && !left().showsSpinner(); }));
    EXPECT_EQ(left().cards().size(), 5u);
}

TEST_F(ServicesPageTest, LeavingThePageClearsItsReadyStateAndAResetForgetsTheList) {
    showPage();
    ASSERT_TRUE(services().ready());
    // Hiding the window stands for leaving the page.
    host().hide();
    ASSERT_TRUE(test::waitUntil([&] { return !services().ready(); }, 2s));
    // Leaving clears only the ready state; the list stays until reset() empties it.
    EXPECT_EQ(services().services().size(), 5u);
    services().reset();
    EXPECT_TRUE(services().services().empty());
    host().show();
    // The list was emptied, so being ready with five cards again takes a new load.
    ASSERT_TRUE(test::waitUntil([&] { return services().ready(); }));
    EXPECT_EQ(left().cards().size(), 5u);
}

}  // namespace
