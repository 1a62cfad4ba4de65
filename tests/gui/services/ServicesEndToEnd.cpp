// End to end in a real X11 window against drevikd-sim: sign in; on "Services" connect two
// services, open one through the desktop's handler, take the other offline at the service and
// read its details; then in the anonymisation-services mode edit a service's constraints, connect
// it with another through "Connect Selected", see the addresses the tunnel uses, restart it and
// disconnect both together.
#include <gtest/gtest.h>
#include <QGuiApplication>

#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <chrono>

#include "../../integration/app/ServiceState.h"
#include "../access/AccessDialogs.h"
#include "ServicesFixture.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVFittedText.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVInput.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialog.h"
#include "link/RPCClient.h"
#include "providers/AnonymisationServiceProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/InvisibleServiceProvider.h"
#include "screens/auth/AuthCard.h"
#include "screens/auth/AuthScreen.h"
#include "screens/auth/LoginState.h"
#include "screens/frame/DVSidebar.h"
#include "screens/frame/DVSidebarEntry.h"
#include "screens/frame/MainView.h"
#include "screens/services/AnonymisationServiceLeft.h"
#include "screens/services/AnonymisationServicePage.h"
#include "screens/services/InvisibleServicePage.h"
#include "screens/services/InvisibleServicesLeft.h"
#include "screens/services/ServiceCard.h"
#include "screens/services/ServiceRouteCustomization.h"
#include "screens/services/ServiceRoutePanels.h"
#include "screens/services/ServiceSettingsEditor.h"
#include "support/AwaitTask.h"

using namespace drevik;
using namespace std::chrono_literals;
using models::NodeRole;
using test::click;

namespace {

// Finds pages, cards and controls anew on each call, so the test does not hold on to widgets that
// a mode change may replace. Lookups answer null or empty when something is absent, which lets
// waitUntil poll them.
class ServicesEndToEnd : public test::ServicesSuite {
protected:
    screens::MainView* view() { return shell().window.mainView(); }
    // The cast gives null while a page of another type is current, so a wait can use it to detect
    // that the mode has changed.
    template <typename Page>
    Page* page() {
        return qobject_cast<Page*>(view()->currentPage());
    }
    // Hides the fixture's card(), which records a failure and throws when no card matches. This
    // one returns null, since a card may not be there yet while the test is polling.
    screens::ServiceCard* card(const char* nickname) {
        auto* services = page<screens::InvisibleServicePage>();
        if (!services) {
            return nullptr;
        }
        for (auto* each : services->left()->cards()) {
            if (each->service().nickname == nickname) {
                return each;
            }
        }
        return nullptr;
    }
    // An absent card gives an empty text, which equals no status the test waits for, so the wait
    // simply goes on.
    QString cardStatus(const char* nickname) {
        auto* found = card(nickname);
        return found ? found->statusLabel()->text() : QString();
    }
    // Controls and stored routes are addressed by the constraint key, so the nickname is
    // translated by searching the provider's current constraints. No match gives an empty key.
    std::string anonymisationKey(const char* nickname) {
        for (const auto& [key, settings] : anon().serviceConstraints()) {
            if (settings.service.nickname == nickname) {
                return key;
            }
        }
        return {};
    }
    QWidget* anonymisationControl(const char* nickname, const char* name) {
        auto* services = page<screens::AnonymisationServicePage>();
        return services ? services->content()->control(anonymisationKey(nickname), name) : nullptr;
    }
    // A missing control passes through the cast as null and ends as an empty text, so this can be
    // polled like cardStatus.
    QString anonymisationStatus(const char* nickname) {
        auto* label =
            qobject_cast<components::DVFittedText*>(anonymisationControl(nickname, "statusText"));
        return label ? label->fullText() : QString();
    }
    // Picks a node constraint in two steps: kind is the position of an entry in the first dialog,
    // and entry is the text to find in the second. A failed ASSERT leaves only this helper, not
    // the calling test.
    void choose(components::DVButton* selector, const QString& title, int kind,
                const QString& entry) {
        click(selector);
        components::SelectDialog* first = test::openDialog(shell().window, title);
        ASSERT_NE(first, nullptr);
        test::chooseEntry(*first, kind);
        components::SelectDialog* second = nullptr;
        // Both dialogs carry the same title, so a second one counts only when its pointer differs
        // from the first. Without that check the first dialog could be taken for the second.
        ASSERT_TRUE(test::waitUntil([&] {
            second = test::openDialog(shell().window, title);
            return second && second != first;
        }));
        const int index = int(test::entryTexts(*second).indexOf(entry));
        // indexOf gives -1 for an entry that is not listed, and that must not reach chooseEntry.
        ASSERT_GE(index, 0) << entry.toStdString();
        test::chooseEntry(*second, index);
        test::drainEvents();
    }
};

// One continuous session in which each stage starts from the state the previous one left. Stages
// that later ones depend on are guarded with ASSERT, so a failure stops the run there.
TEST_F(ServicesEndToEnd, BothServicesModesFromSignInToDisconnectAll) {
    // A real X11 window, not the offscreen platform the other tests share.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    ASSERT_EQ(qgetenv("QT_QPA_PLATFORM"), "xcb");
    // SetUp has already signed the demo user in, so the session is ended first and the client
    // restarted after it; only then does the shell land on the sign-in page.
    test::await(test::signOutOfPlatform(rpc()));
    restartClient();
    ASSERT_EQ(shell().route(), providers::ShellPage::signin);
    shell().window.resize(1200, 720);
    shell().window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shell().window));

    // Sign in.
    screens::AuthCard* signIn = shell().window.authScreen()->authCard();
    QTest::keyClicks(signIn->emailField()->editor(), test::ShellSimAccounts::kDemoEmail);
    QTest::keyClicks(signIn->passwordField()->editor(), test::ShellSimAccounts::kDemoPassword);
    click(signIn->primaryButton(screens::LoginState::password));
    ASSERT_TRUE(test::waitUntil(
        [&] { return shell().route() == models::ApplicationMode::invisibleAccess; }, 15s));

    // The services page: two services connected one after the other.
    click(view()->sidebar()->entry("Services"));
    ASSERT_TRUE(test::waitUntil([&] { return card("Team Wiki") && card("Git Server"); }, 10s));
    click(card("Team Wiki")->connectButton());
    ASSERT_TRUE(test::waitUntil([&] { return cardStatus("Team Wiki") == "Connected"; }, 10s));
    click(card("Git Server")->connectButton());
    ASSERT_TRUE(test::waitUntil([&] { return cardStatus("Git Server") == "Connected"; }, 10s));
    // Connecting the second service must not drop the route of the first.
    EXPECT_EQ(cardStatus("Team Wiki"), "Connected");

    click(card("Team Wiki")->openButton());
    // The address is logged by a separate script, so it can arrive after the click returns.
    // Comparing the whole list afterwards also shows that nothing else was opened.
    ASSERT_TRUE(test::waitUntil([&] { return !xdgOpen().opened().isEmpty(); }));
    EXPECT_EQ(xdgOpen().opened(), QStringList{"https://10.20.0.11:8443/wiki"});

    // Git Server goes offline at the service: its route goes, then its card says so.
    control("service-status " + QByteArray::fromStdString(card("Git Server")->service().id) +
            " offline");
    ASSERT_TRUE(test::waitUntil([&] { return cardStatus("Git Server") == "Offline"; }, 10s));
    // A disabled button means more than the "Offline" text: by the card rules, an offline service
    // whose route is still active keeps an enabled "Disconnect".
    EXPECT_FALSE(card("Git Server")->connectButton()->isEnabled());

    click(card("Git Server")->detailsButton());
    test::drainEvents();
    auto* details = shell().window.findChild<components::ModalOverlay*>();
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->isVisible());
    QStringList lines;
    for (auto* label : details->findChildren<QLabel*>("serviceInfoLine")) {
        lines << label->text();
    }
    EXPECT_TRUE(lines.contains("Status: Offline")) << lines.join('|').toStdString();
    QTest::keyClick(details, Qt::Key_Escape);
    // Processing ordinary events does not by itself guarantee deferred deletes, so they are
    // delivered explicitly here. A closed overlay waiting for deletion would otherwise still be
    // found among the window's children.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The page cannot be left while a service runs: Team Wiki is disconnected first.
    click(card("Team Wiki")->connectButton());
    ASSERT_TRUE(test::waitUntil([&] { return cardStatus("Team Wiki") == "Disconnected"; }, 10s));

    // The anonymisation-services mode.
    click(view()->sidebar()->entry("Tunnels"));
    // Being on the page is not enough: the keys used below come from the provider's constraints,
    // so it has to be ready too.
    ASSERT_TRUE(test::waitUntil(
        [&] { return page<screens::AnonymisationServicePage>() && anon().ready(); }, 10s));
    test::drainEvents();
    // The names are taken from the pools the client has loaded, so they are entries the dialogs
    // can offer. front() needs both pools to be non-empty.
    const std::string country = context().invisibleAccess().countryPool(NodeRole::pu1).front();
    const std::string continent = context().invisibleAccess().continentPool(NodeRole::holo).front();
    click(anonymisationControl("Team Wiki", "edit"));
    test::drainEvents();
    auto* editor = shell().window.findChild<screens::ServiceSettingsEditor*>();
    ASSERT_NE(editor, nullptr);
    click(editor->routePanels()->header(0));
    // The panel opens gradually; its container's height limit returning to QWIDGETSIZE_MAX marks
    // the end. Clicking a selector before that could miss it.
    ASSERT_TRUE(test::waitUntil([&] {
        return editor->routePanels()->body(0)->parentWidget()->maximumHeight() == QWIDGETSIZE_MAX;
    }));
    // Entry 2 of the first dialog leads to the list of countries; entry 1, used for the second
    // panel, leads to continents.
    choose(editor->routePanels()->body(0)->selector(NodeRole::pu1), "Select Pu1 Node", 2,
           QString::fromStdString(country));
    click(editor->routePanels()->header(1));
    ASSERT_TRUE(test::waitUntil([&] {
        return editor->routePanels()->body(1)->parentWidget()->maximumHeight() == QWIDGETSIZE_MAX;
    }));
    choose(editor->routePanels()->body(1)->selector(NodeRole::holo), "Select Devedade", 1,
           QString::fromStdString(continent));
    click(editor->saveButton());
    // Asks over RPC for the stored route instead of trusting the page, and polls because saving
    // finishes after the click. A service with no stored tunnel constraint just keeps the wait
    // going.
    ASSERT_TRUE(test::waitUntil([&] {
        const auto stored = test::await(rpc().getAPServiceRoute());
        const auto* saved = stored.find(anonymisationKey("Team Wiki"));
        return saved && saved->tunnelRouteConstraint &&
               saved->tunnelRouteConstraint->pu1.country == country;
    }));

    click(anonymisationControl("Team Wiki", "tick"));
    click(anonymisationControl("Mail", "tick"));
    test::drainEvents();
    auto* multiroute = page<screens::AnonymisationServicePage>()->content()->multirouteButton();
    // The same button connects or disconnects depending on the selection, so its label is checked
    // before each click.
    ASSERT_EQ(multiroute->label(), "Connect Selected");
    click(multiroute);
    // Both services must be connected in the same poll, so one that connects and then drops does
    // not count.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return anonymisationStatus("Team Wiki") == "Connected" &&
                   anonymisationStatus("Mail") == "Connected";
        },
        15s));
    const auto used = anon().connectedNodeIP(NodeRole::pu1, anonymisationKey("Team Wiki"));
    // The address is dereferenced below, so an empty optional has to stop the test here.
    ASSERT_TRUE(used.has_value());
    auto* table = page<screens::AnonymisationServicePage>()->content()->table();
    const int row =
        page<screens::AnonymisationServicePage>()->content()->rowOf(anonymisationKey("Team Wiki"));
    // rowOf names a row and positionOfRow turns it into the place where the table currently shows
    // it, which is what cellText takes. Only the start of the cell is compared, since further
    // route text may follow the address.
    EXPECT_TRUE(
        table->cellText(table->positionOfRow(row), screens::AnonymisationServiceLeft::tunnelRoute)
            .startsWith("    Pu1: Current: " + QString::fromStdString(*used)));

    click(anonymisationControl("Team Wiki", "restart"));
    ASSERT_TRUE(
        test::waitUntil([&] { return anonymisationStatus("Team Wiki") == "Connected"; }, 15s));

    click(page<screens::AnonymisationServicePage>()->content()->headerTickBox());
    test::drainEvents();
    // With the running services selected through the header box, the button must have changed its
    // action; clicking without this check could start routes instead.
    ASSERT_EQ(multiroute->label(), "Disconnect Selected");
    click(multiroute);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return anonymisationStatus("Team Wiki") == "Disconnected" &&
                   anonymisationStatus("Mail") == "Disconnected";
        },
        15s));
}

}  // namespace
