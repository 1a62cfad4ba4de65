// The platform mode end to end in a real X11 window against drevikd-sim: sign in, switch to the
// mode, create three rules in the editor, connect two at once, lose a route, disconnect, export,
// delete the rules and import them back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

#include "PlatformFixture.h"
#include "app/MainWindow.h"
#include "components/kit/ChoiceRow.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVCountdownButton.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVFittedText.h"
#include "components/kit/DVInput.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialog.h"
#include "link/RPCClient.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/AppRouterProvider.h"
#include "screens/auth/AuthCard.h"
#include "screens/auth/AuthScreen.h"
#include "screens/frame/DVSidebar.h"
#include "screens/frame/DVSidebarEntry.h"
#include "screens/frame/MainView.h"
#include "screens/platform/AnonymisationPlatformPage.h"
#include "screens/platform/PlatformRuleEditor.h"
#include "screens/platform/PlatformRuleNodePanel.h"
#include "support/AwaitTask.h"

using namespace drevik;
using namespace std::chrono_literals;
using models::NodeRole;
using models::UserRouteStatus;
using screens::AnonymisationPlatformPage;
using screens::PlatformRuleEditor;

namespace {

// The base fixture prepares the service and boots the shell before the test body runs. These
// helpers search below the application window, where the page and its dialogs live, and poll with
// a time limit, since the client's answers arrive through the event loop.
class PlatformEndToEnd : public test::PlatformSuite {
protected:
    // With false here the arrangement ends by signing the demo user out, so the shell boots to the
    // sign-in screen.
    bool startsSignedIn() const override { return false; }

    QWidget& window() { return shell().window; }
    // Gives the first visible widget of the type, or null. The visibility check matters because a
    // closed dialog is hidden first and deleted later, so a plain search could return the previous
    // one.
    template <typename T>
    T* visible() {
        for (T* widget : window().findChildren<T*>()) {
            if (widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    // Waits up to 5 seconds for a choice dialog and returns null if none opens, so callers assert
    // the result. The search does not stop at the first match: with several open, the last one
    // found wins.
    components::SelectDialog* openChoice() {
        components::SelectDialog* found = nullptr;
        test::waitUntil(
            [&] {
                for (auto* dialog : window().findChildren<components::SelectDialog*>()) {
                    // A dialog on its way out can still be visible. Leaving it out lets a second
                    // choice, opened by a pick in the first, be told from the one it replaces.
                    if (dialog->isVisible() && !dialog->overlay()->isClosing()) {
                        found = dialog;
                    }
                }
                return found != nullptr;
            },
            5s);
        return found;
    }
    // Key events go to the field's inner editor, so its handling of typed input runs as it would
    // for a user. The text joins what the field already holds; nothing is cleared.
    void type(components::DVInput* field, const QString& text) {
        QTest::keyClicks(field->editor(), text);
    }
    // Types destination rules one per line, as a user does.
    void typeLines(components::DVInput* field, const QStringList& lines) {
        // Return is pressed between lines and not after the last: two rules give one line break
        // and no empty third line for the check to read.
        for (int i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                QTest::keyClick(field->editor(), Qt::Key_Return);
            }
            QTest::keyClicks(field->editor(), lines[i]);
        }
    }
    // The condition stores what it finds, so the pointer that ends the wait is the one returned.
    // It is null when no editor shows within 5 seconds.
    PlatformRuleEditor* openCreate(AnonymisationPlatformPage& page) {
        test::click(page.createButton());
        PlatformRuleEditor* dialog = nullptr;
        test::waitUntil([&] { return (dialog = visible<PlatformRuleEditor>()) != nullptr; }, 5s);
        return dialog;
    }
    // Here rulesAfter is the total the client must hold once the save is done, not the number
    // added. The wait also needs the editor gone, or the next openCreate could pick up this one
    // while it is still visible. A failed assertion leaves this helper but not the test that
    // called it.
    void save(PlatformRuleEditor* dialog, int rulesAfter) {
        test::click(dialog->mainButton());
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return int(platform().platformRoutes().size()) == rulesAfter &&
                       !visible<PlatformRuleEditor>();
            },
            10s));
    }
    // Reads the row afresh at each poll, and a row not yet shown counts as a status not yet
    // reached. False means 15 seconds went by without it.
    bool rowIs(AnonymisationPlatformPage& page, int key, UserRouteStatus status) {
        return test::waitUntil(
            [&] {
                const auto row = page.shownRow(key);
                return row && row->status == status;
            },
            15s);
    }
};

// One long path in which later steps rest on earlier ones: the rules get keys 1, 2 and 3 in the
// order of their creation, and those keys address their rows from then on. ASSERT ends the test
// where the next step would have nothing to work on.
TEST_F(PlatformEndToEnd, RulesFromCreationThroughTheirRoutesToAFileAndBack) {
    // A real X11 window, not the offscreen platform the other tests share.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    window().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
    ASSERT_EQ(shell().route(), providers::ShellPage::signin);
    auto* card = shell().window.authScreen()->authCard();
    type(card->emailField(), test::ShellSimAccounts::kDemoEmail);
    type(card->passwordField(), test::ShellSimAccounts::kDemoPassword);
    test::click(card->primaryButton(screens::LoginState::password));
    // Signing in is expected to land in invisibleAccess, although the arrangement saved the
    // platform mode before signing out. That is why the platform page has to be reached through
    // the side bar.
    ASSERT_TRUE(test::waitUntil(
        [&] { return shell().route() == models::ApplicationMode::invisibleAccess; }, 15s));

    // The side bar's platform entry.
    auto* entry = shell().window.mainView()->sidebar()->entry("Platform");
    ASSERT_NE(entry, nullptr);
    test::click(entry);
    ASSERT_TRUE(test::waitUntil(
        [&] { return shell().route() == models::ApplicationMode::anonymisationPlatform; }, 10s));
    auto* page = visible<AnonymisationPlatformPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(test::waitUntil([&] { return page->showsEmptyView(); }, 10s));
    ASSERT_TRUE(test::waitUntil([&] { return !platform().dataSourcePool().empty(); }, 10s));

    // Rule 1: its Devedade in a country.
    PlatformRuleEditor* dialog = openCreate(*page);
    ASSERT_NE(dialog, nullptr);
    type(dialog->nameInput(), "Office");
    test::click(dialog->nodePanel()->selector(NodeRole::holo));
    auto* how = openChoice();
    ASSERT_NE(how, nullptr);
    test::click(how->rows().at(2));  // by country
    auto* country = openChoice();
    // Being a different dialog proves that the pick opened a second choice and that openChoice did
    // not return the first one again.
    ASSERT_TRUE(country != nullptr && country != how);
    test::click(country->rows().at(0));
    // The country is optional in the draft, so it must have a value before it is read below.
    ASSERT_TRUE(test::waitUntil(
        [&] { return platform().draft().routeConstraint.pr.country.has_value(); }, 5s));
    // The first country offered is up to the service, so its value is read back from the draft. It
    // is compared with the selector's label here and with the imported rule at the end.
    const std::string devedadeCountry = *platform().draft().routeConstraint.pr.country;
    EXPECT_EQ(dialog->nodePanel()->selector(NodeRole::holo)->label(),
              QString::fromStdString(devedadeCountry));
    save(dialog, 1);

    // Rule 2: destination rules, one refused as it is typed.
    dialog = openCreate(*page);
    type(dialog->nameInput(), "Lab");
    typeLines(dialog->destinationInput(), {"tcp;any;!80", "udp;any;99999"});
    ASSERT_TRUE(
        test::waitUntil([&] { return dialog->destinationCheckText().startsWith("Line 2"); }, 5s))
        << dialog->destinationCheckText().toStdString();
    // The user types the rules again, right this time.
    dialog->destinationInput()->textEdit()->selectAll();
    QTest::keyClick(dialog->destinationInput()->editor(), Qt::Key_Delete);
    typeLines(dialog->destinationInput(), {"tcp;any;!80", "udp;192.0.2.1-192.0.2.9;53"});
    // An empty message means the corrected lines passed. The check runs behind the typing, so the
    // save waits for it.
    ASSERT_TRUE(test::waitUntil([&] { return dialog->destinationCheckText().isEmpty(); }, 5s));
    save(dialog, 2);

    // Rule 3: a name alone.
    dialog = openCreate(*page);
    type(dialog->nameInput(), "Spare");
    save(dialog, 3);
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return page->destinationText(2) ==
                   "Protocol: tcp; Address: any; Port: !80\n"
                   "Protocol: udp; Address: 192.0.2.1-192.0.2.9; Port: 53";
        },
        10s));

    // Automatic retry on, then rules 1 and 2 at once.
    test::click(page->autoRetryBox());
    // The switch has to be on before any route starts, because the page refuses to change it while
    // a rule is running.
    ASSERT_TRUE(test::waitUntil([&] { return platform().autoRetry(); }, 5s));
    test::click(page->rowTick(1));
    test::click(page->rowTick(2));
    QApplication::processEvents();
    // The button shows while rows are ticked. Both ticked rules are idle, so it offers to connect;
    // the same button reads "Disconnect Selected" further down, when the ticked rules are running.
    ASSERT_TRUE(test::waitUntil([&] { return page->multiRouteButton()->isVisible(); }, 5s));
    EXPECT_EQ(page->multiRouteButton()->label(), "Connect Selected");
    test::click(page->multiRouteButton());
    ASSERT_TRUE(rowIs(*page, 1, UserRouteStatus::ROUTE_ACTIVE));
    ASSERT_TRUE(rowIs(*page, 2, UserRouteStatus::ROUTE_ACTIVE));
    // Rule 3 was not ticked and must stay idle, which shows that the button acts on the selection
    // and not on the whole table.
    EXPECT_EQ(page->shownRow(3)->status, UserRouteStatus::ROUTE_INACTIVE);
    EXPECT_TRUE(test::waitUntil(
        [&] { return page->activeRoutesLabel()->text() == "Total number of active routes: 2"; },
        5s));
    EXPECT_EQ(page->shownRow(1)->statusText, "Connected");
    EXPECT_TRUE(page->routeLabel(1)->fullText().contains("Current: "))
        << page->routeLabel(1)->fullText().toStdString();
    EXPECT_TRUE(page->routeLabel(2)->fullText().contains("Current: "));
    // The ticks go once the starts have all gone out.
    EXPECT_TRUE(test::waitUntil([&] { return !page->multiRouteButton()->isVisible(); }, 5s));

    // The service loses rule 2's route: its button counts down to the retry.
    const int lost = *platform().routeIdOf(2);
    // The control command takes the service's route id, not the rule's key, so the id is looked up
    // first, while rule 2 still has a route.
    ASSERT_TRUE(sim().control().ok("lose-route " + QByteArray::number(lost) + " 1"));
    // Just the start of the label is compared, because the rest changes as the countdown runs.
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return page->countdownButton(2)->isVisible() &&
                   page->countdownButton(2)->button()->label().startsWith("Retrying in ");
        },
        10s));
    // Nothing is clicked here: the automatic retry has to bring the route back.
    ASSERT_TRUE(rowIs(*page, 2, UserRouteStatus::ROUTE_ACTIVE));

    // Disconnect every running rule from the header.
    test::click(page->headerTick());
    // Rules 1 and 2 run and rule 3 is idle. The label shows that the header tick took the running
    // ones, so the click below ends routes and starts none.
    ASSERT_TRUE(test::waitUntil([&] { return page->multiRouteButton()->isVisible(); }, 5s));
    EXPECT_EQ(page->multiRouteButton()->label(), "Disconnect Selected");
    test::click(page->multiRouteButton());
    ASSERT_TRUE(rowIs(*page, 1, UserRouteStatus::ROUTE_INACTIVE));
    ASSERT_TRUE(rowIs(*page, 2, UserRouteStatus::ROUTE_INACTIVE));
    // Without active routes the label is empty; it does not count down to "0".
    EXPECT_TRUE(test::waitUntil([&] { return page->activeRoutesLabel()->text().isEmpty(); }, 10s));

    // Export, delete everything, import.
    QTemporaryDir directory;
    const QString file = directory.filePath("rules.json");
    // This stands in for the file dialog. It ignores its argument, so the export writes and the
    // import reads the same path.
    page->setFileChooser([&file](bool) { return file; });
    test::click(page->exportButton());
    ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(file); }, 5s));
    // Read from the service, not from the client's table, so that the comparison after the import
    // covers what is really stored.
    const auto before = test::await(rpc().getPlatformRoute());
    // The controls may be missing for a moment while the table changes, so the button is looked up
    // again at each poll. Waiting for the rule to go keeps one deletion from running into the
    // next.
    for (int key : {1, 2, 3}) {
        ASSERT_TRUE(test::waitUntil(
            [&] { return page->deleteButton(key) && page->deleteButton(key)->isEnabled(); }, 5s));
        test::click(page->deleteButton(key));
        auto* confirm = visible<components::ModalOverlay>();
        ASSERT_NE(confirm, nullptr);
        // The first button of the confirmation is the one that deletes.
        test::click(confirm->findChildren<components::DVButton*>().front());
        ASSERT_TRUE(test::waitUntil([&] { return !platform().rule(key); }, 5s));
    }
    ASSERT_TRUE(test::waitUntil([&] { return page->showsEmptyView(); }, 5s));
    test::click(page->importButton());
    ASSERT_TRUE(test::waitUntil([&] { return platform().platformRoutes().size() == 3; }, 10s));
    const auto after = test::await(rpc().getPlatformRoute());
    ASSERT_EQ(after.size(), 3u);
    // The two results are walked side by side, so rules are paired by position. This relies on
    // both holding three rules; the size of the second is asserted just above.
    auto original = before.begin();
    for (const auto& [key, rule] : after) {
        EXPECT_EQ(rule.filterName, original->second.filterName);
        EXPECT_EQ(rule.destinationFilters, original->second.destinationFilters);
        EXPECT_EQ(rule.drevikRouteConstraint, original->second.drevikRouteConstraint);
        // An imported rule comes back idle: the file restores its settings, not a running route.
        EXPECT_FALSE(rule.route);
        ++original;
    }
    EXPECT_EQ(after.find(1)->drevikRouteConstraint->pr.country, devedadeCountry);
    // The last row is scrolled into view, where its controls are made.
    ASSERT_TRUE(test::waitUntil([&] { return page->table()->rowCount() == 3; }, 5s));
    QTableView* rows = page->table()->view();
    // The row number counts from 0, so 2 is the row of the rule with key 3. The table translates
    // it to the position where the row is shown at present.
    rows->scrollTo(rows->model()->index(page->table()->positionOfRow(2), 0));
    ASSERT_TRUE(test::waitUntil([&] { return page->nameLabel(3) != nullptr; }, 5s));
    EXPECT_EQ(page->nameLabel(1)->fullText(), "Office");
    EXPECT_EQ(page->nameLabel(2)->fullText(), "Lab");
    EXPECT_EQ(page->nameLabel(3)->fullText(), "Spare");
}

}  // namespace
