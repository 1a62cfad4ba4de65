// The platform page and its rule editor as real widgets offscreen against drevikd-sim.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

#include "PlatformFixture.h"
#include "components/kit/ChoiceRow.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVCheckbox.h"
#include "components/kit/DVCountdownButton.h"
#include "components/kit/DVDataTable.h"
#include "components/kit/DVDataTableHeader.h"
#include "components/kit/DVFittedText.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/DVInput.h"
#include "components/kit/ModalOverlay.h"
#include "components/kit/SelectDialog.h"
#include "link/RPCClient.h"
#include "models/ActionLog.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/AppRouterProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/PageRefreshProvider.h"
#include "providers/TokenValidityProvider.h"
#include "screens/frame/DVSidebar.h"
#include "screens/frame/DVTopbar.h"
#include "screens/platform/AnonymisationPlatformPage.h"
#include "screens/platform/AnonymisationRuleModel.h"
#include "screens/platform/PlatformRuleEditor.h"
#include "screens/platform/PlatformRuleNodePanel.h"
#include "support/AwaitTask.h"
#include "support/ClippedTexts.h"
#include "support/ScreenReaderGaps.h"

using namespace drevik;
using namespace std::chrono_literals;
using models::NodeRole;
using models::UserRouteStatus;
using screens::AnonymisationPlatformPage;
using screens::PlatformRuleEditor;

namespace {

// The page stands alone in the host window here, outside the shell's main window, but works on the
// shell's context. A test can therefore drive it by clicks, through the provider, or by changing
// the service behind it.
class PlatformPageTest : public test::PlatformSuite {
protected:
    // Waits for both the rules and the data sources, so a test does not mistake a page still
    // loading for an empty one. It uses EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    AnonymisationPlatformPage& showLoaded() {
        auto& page = showPage();
        EXPECT_TRUE(test::waitUntil([&] { return platform().rulesLoaded(); }, 10s));
        EXPECT_TRUE(test::waitUntil([&] { return !platform().dataSourcePool().empty(); }, 10s));
        test::drainEvents();
        return page;
    }
    // This also finds a closed editor that is waiting for its deletion, so tests of closing use
    // editorOpen instead.
    PlatformRuleEditor* editor() { return host().findChild<PlatformRuleEditor*>(); }
    // A closed dialog is hidden at once and deleted by the event loop later.
    bool editorOpen() {
        PlatformRuleEditor* dialog = editor();
        return dialog && dialog->isVisible();
    }
    // Each poll fetches a new copy of the row's view and hands it to the condition. A missing row
    // counts as not there yet, so the condition can read the row without a check.
    bool waitForRow(AnonymisationPlatformPage& page, int key,
                    const std::function<bool(const screens::RuleRowView&)>& condition) {
        return test::waitUntil(
            [&] {
                const auto row = page.shownRow(key);
                return row && condition(*row);
            },
            15s);
    }
    // Asks the accessibility interface for the name a screen reader gets. It differs from the
    // label: a row's button adds its rule, as in "Connect, rule Office".
    static QString spokenName(QWidget* widget) {
        return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
    }
};

TEST_F(PlatformPageTest, WithoutRulesItSaysHowToStartAndOffersNoMultiRouteButton) {
    auto& page = showLoaded();
    EXPECT_TRUE(page.showsEmptyView());
    EXPECT_FALSE(page.multiRouteButton()->isVisible());
    EXPECT_FALSE(page.table()->isShowingRows());
    // The empty view has a table of its own, with one row and nine columns. That is why the rule
    // table must report that it shows no rows.
    EXPECT_EQ(page.emptyTable()->rowCount(), 1);
    EXPECT_EQ(page.emptyTable()->columnCount(), 9);
    EXPECT_TRUE(page.activeRoutesLabel()->text().isEmpty());
    EXPECT_EQ(test::screenReaderGaps(&host()), QStringList());
}

TEST_F(PlatformPageTest, WithRefreshOffArrivingStillReadsTheStoredRules) {
    // Stored at the service only: the freshly booted client has not read it.
    models::DrevikPlatformRouteConstraint stored;
    stored.id = 1;
    stored.filterName = "Office";
    stored.dataSource = "local_traffic_capture";
    // Goes to the service directly and not through storeRule, which would also reload the client's
    // table and so hide whether the page reads the rules by itself.
    test::await(rpc().setPlatformRoute(link::ModifyPlatformRouteRequest(1, stored)));
    // Has to be chosen before the page is shown, since the test is about what arriving on the page
    // does with the period already "Off".
    shell().context().pageRefresh().updateSelectedRefreshPeriod(QStringLiteral("Off"));
    auto& page = showPage();
    ASSERT_TRUE(test::waitUntil([&] { return page.nameLabel(1) != nullptr; }, 10s));
    EXPECT_EQ(page.nameLabel(1)->fullText(), "Office");
    EXPECT_FALSE(page.showsEmptyView());
    // A new rule goes under the next key; the stored one stays.
    EXPECT_EQ(providers::AnonymisationPlatformProvider::nextFreeKey(platform().platformRoutes()),
              2);
    // A new choice restarts the timer and reads again; leaving "Off" loses nothing.
    shell().context().pageRefresh().updateSelectedRefreshPeriod(QStringLiteral("Auto"));
    test::drainEvents();
    EXPECT_EQ(page.nameLabel(1)->fullText(), "Office");
}

// The first half checks how three stored rules are drawn. The second half counts redraws while
// rule 1 connects and while its route changes, to show that the table is updated row by row and
// not filled again.
TEST_F(PlatformPageTest, RowsShowTheirRulesAndARouteEventRedrawsOnlyItsRow) {
    storeRule(1, "Office", {"tcp;any;!80"});
    // The empty name makes the row fall back to "No name", in the cell as well as in the spoken
    // names of its buttons.
    storeRule(2, "");
    storeRule(3, "Lab", {}, "network_interface_eth0");
    auto& page = showLoaded();
    ASSERT_TRUE(test::waitUntil([&] { return !page.destinationText(1).isEmpty(); }, 10s));
    EXPECT_FALSE(page.showsEmptyView());
    EXPECT_EQ(page.table()->rowCount(), 3);
    EXPECT_EQ(page.nameLabel(1)->fullText(), "Office");
    EXPECT_EQ(page.nameLabel(2)->fullText(), "No name");
    EXPECT_EQ(page.destinationText(1), "Protocol: tcp; Address: any; Port: !80");
    // Rows and columns count from 0, so this is the rule with key 3. Its stored source
    // "network_interface_eth0" is shown as "eth0 (Ethernet)".
    EXPECT_EQ(page.table()->cellText(page.table()->positionOfRow(2), 4), "eth0 (Ethernet)");
    EXPECT_EQ(page.shownRow(1)->statusText, "Disconnected");
    EXPECT_TRUE(page.referenceLabel(1)->isHidden());
    // The rules are stored with an empty route constraint, so the node reads "Automatic". The
    // "Current: " line joins it once a route runs.
    EXPECT_TRUE(page.routeLabel(1)->fullText().startsWith("    Pu1: Automatic\n"));
    EXPECT_EQ(spokenName(page.connectButton(1)), "Connect, rule Office");
    EXPECT_EQ(spokenName(page.editButton(2)), "Edit, rule No name");
    EXPECT_EQ(test::screenReaderGaps(&host()), QStringList());

    // Both counters have already moved while the page was loading, so their values are noted here
    // and later compared as differences.
    const int refills = page.refills();
    const int redraws = page.rowRedraws();
    test::click(page.connectButton(1));
    ASSERT_TRUE(waitForRow(page, 1, [](const auto& row) {
        return row.status == UserRouteStatus::ROUTE_ACTIVE && row.connectLabel == "Disconnect";
    }));
    test::drainEvents();
    // Connecting may redraw rows but must not fill the table again.
    EXPECT_EQ(page.refills(), refills);
    // Rows 2 and 3 may only change their tick box while row 1 goes from waiting to connected.
    EXPECT_LE(page.rowRedraws() - redraws, 8);
    EXPECT_EQ(page.shownRow(1)->statusText, "Connected");
    EXPECT_FALSE(page.referenceLabel(1)->isHidden());
    EXPECT_EQ(page.referenceLabel(1)->fullText(),
              "Active reference ID: " + QString::number(*platform().routeIdOf(1)));
    EXPECT_TRUE(test::waitUntil(
        [&] {
            return page.routeLabel(1)->fullText().contains("    Pu1: Automatic\n    Current: ");
        },
        5s))
        << page.routeLabel(1)->fullText().toStdString();
    // Editing and deleting are closed while the rule runs; its connect button has turned into the
    // way to stop it.
    EXPECT_FALSE(page.editButton(1)->isEnabled());
    EXPECT_FALSE(page.deleteButton(1)->isEnabled());
    EXPECT_EQ(spokenName(page.connectButton(1)), "Disconnect, rule Office");
    EXPECT_EQ(page.activeRoutesLabel()->text(), "Total number of active routes: 1");

    // One change of the route's status redraws its row alone, at once, and its controls stay
    // the same widgets (the keyboard and a screen reader keep their place).
    const QPointer<components::DVButton> connect1 = page.connectButton(1);
    const QPointer<components::DVButton> connect2 = page.connectButton(2);
    // A copy of the client's own route entry. Changing it and putting it back imitates a status
    // event without the service, so exactly one change reaches the page.
    models::DrevikRoute lost =
        *shell().context().global().routeTable().find(*platform().routeIdOf(1));
    lost.status = UserRouteStatus::RECONNECTING;
    const int redrawsBeforeEvent = page.rowRedraws();
    shell().context().global().putRoute(lost);
    // No events are processed between the two readings, so the redraw has to happen within
    // putRoute itself. A count of 2 or more would mean that other rows were drawn too.
    EXPECT_EQ(page.rowRedraws() - redrawsBeforeEvent, 1);
    EXPECT_EQ(page.shownRow(1)->statusText, "Reconnecting...");
    EXPECT_EQ(page.refills(), refills);
    // A QPointer turns null when its widget is deleted, so a rebuilt row fails here even if the
    // new button took the old one's address.
    EXPECT_EQ(page.connectButton(1), connect1.data());
    EXPECT_EQ(page.connectButton(2), connect2.data());
    // Brings the client back in line with the service, where the route was active the whole time.
    lost.status = UserRouteStatus::ROUTE_ACTIVE;
    shell().context().global().putRoute(lost);
    EXPECT_EQ(page.shownRow(1)->statusText, "Connected");

    // Ticking an inactive row leaves the running row unable to join.
    test::click(page.rowTick(2));
    test::drainEvents();
    EXPECT_TRUE(page.multiRouteButton()->isVisible());
    EXPECT_EQ(page.multiRouteButton()->label(), "Connect Selected");
    // One button performs one action for the whole selection. Row 2 would connect and row 1 would
    // disconnect, so they cannot be ticked together.
    EXPECT_FALSE(page.rowTick(1)->isEnabled());
    EXPECT_FALSE(page.connectButton(2)->isEnabled());  // a ticked row acts with the others
}

// The rule has no name on purpose: "No name" is a text of the page and must be translated, whereas
// a name given by the user would stay as it is.
TEST_F(PlatformPageTest, ANewLanguageRedrawsTheRowsAndTheTopRow) {
    storeRule(1, "");
    auto& page = showLoaded();
    ASSERT_TRUE(test::waitUntil([&] { return page.nameLabel(1) != nullptr; }, 5s));
    shell().locale.setLocaleRaw(u"de");
    test::drainEvents();
    EXPECT_EQ(page.nameLabel(1)->fullText(), "Kein Name");
    EXPECT_EQ(page.shownRow(1)->statusText, "Getrennt");
    EXPECT_NE(page.importButton()->label(), "Import");
    // The button's own label is read, not spelled out, so this checks how the spoken name is put
    // together: label, comma, then the translated rule part.
    EXPECT_EQ(spokenName(page.editButton(1)), page.editButton(1)->label() + ", Regel Kein Name");
    // Switching back shows that the texts follow the language at any time and not just on the
    // first change.
    shell().locale.setLocaleRaw(u"en");
    test::drainEvents();
    EXPECT_EQ(page.nameLabel(1)->fullText(), "No name");
    EXPECT_EQ(page.importButton()->label(), "Import");
}

// The rebuild may be too brief to catch in the row's status, so the service's action log serves as
// proof that it took place.
TEST_F(PlatformPageTest, TheRefreshButtonRebuildsARunningRulesRoute) {
    storeRule(1, "Office");
    auto& page = showLoaded();
    test::click(page.refreshButton(1));  // nothing runs: nothing to rebuild
    test::drainEvents();
    // The click on an idle rule must pass without a message.
    EXPECT_EQ(pageAlert(), QString());
    test::click(page.connectButton(1));
    ASSERT_TRUE(waitForRow(
        page, 1, [](const auto& row) { return row.status == UserRouteStatus::ROUTE_ACTIVE; }));
    const int id = *platform().routeIdOf(1);
    // Fetches the log anew on each call and counts its refresh entries. The number is compared
    // with an earlier count, so entries that were there before do not matter.
    const auto refreshes = [&] {
        const auto logs = test::await(rpc().getActionLogs());
        return std::count_if(logs.begin(), logs.end(), [](const models::ActionLog& entry) {
            return entry.action == models::LogAction::routeRefreshing;
        });
    };
    const auto before = refreshes();
    test::click(page.refreshButton(1));
    EXPECT_TRUE(test::waitUntil([&] { return refreshes() > before; }, 10s));
    EXPECT_TRUE(waitForRow(
        page, 1, [](const auto& row) { return row.status == UserRouteStatus::ROUTE_ACTIVE; }));
    // The route is rebuilt under the same id, so the rule still points to it.
    EXPECT_EQ(platform().routeIdOf(1), id);
}

TEST_F(PlatformPageTest, ALostRouteCountsDownToItsRetryThenReconnects) {
    // Set at the service before the page is shown, with auto retry on and the other switch off.
    // The client has to have read it before the rule connects, which the wait below makes sure of.
    test::await(rpc().setAutoRetryParams({true, false}, models::AutoRetrySettingType::setBoth));
    storeRule(1, "Office");
    auto& page = showLoaded();
    ASSERT_TRUE(test::waitUntil([&] { return platform().autoRetry(); }, 5s));
    test::click(page.connectButton(1));
    ASSERT_TRUE(waitForRow(
        page, 1, [](const auto& row) { return row.status == UserRouteStatus::ROUTE_ACTIVE; }));
    const int id = *platform().routeIdOf(1);
    ASSERT_TRUE(sim().control().ok("lose-route " + QByteArray::number(id) + " 1"));
    // Waits for the countdown flag and not for one status, because the status can move on while
    // the countdown shows. On failure the row's status and the simulator's own report are printed.
    ASSERT_TRUE(waitForRow(page, 1, [](const auto& row) { return row.countdown; }))
        << models::toString(page.shownRow(1)->status) << " "
        << sim().control().send("status").toStdString();
    test::drainEvents();
    EXPECT_TRUE(page.countdownButton(1)->isVisible());
    // The countdown takes the place of the connect button, so the two must not show together.
    EXPECT_FALSE(page.connectButton(1)->isVisible());
    EXPECT_TRUE(test::waitUntil(
        [&] { return page.countdownButton(1)->button()->label().startsWith("Retrying in "); }, 5s))
        << page.countdownButton(1)->button()->label().toStdString();
    // Either text is right: the row may still be waiting or may already have begun its next
    // attempt by the time it is read.
    EXPECT_TRUE(page.shownRow(1)->statusText == "Reconnecting..." ||
                page.shownRow(1)->statusText == "Retrying");
    EXPECT_TRUE(waitForRow(page, 1, [](const auto& row) {
        return row.status == UserRouteStatus::ROUTE_ACTIVE && !row.countdown;
    }));
}

// Two refusals in turn: the kill switch without auto retry, then auto retry with a rule running.
// The order matters, as the first one needs auto retry to be off and the second leaves it so.
TEST_F(PlatformPageTest, TheSwitchesRefuseWhatTheyCannotDo) {
    storeRule(1, "Office");
    auto& page = showLoaded();
    test::click(page.killSwitchBox());
    test::drainEvents();
    EXPECT_EQ(pageAlert(), "Kill switch requires auto reconnect to be enabled");
    // A click toggles a check box, so a refusal also has to put the tick back; otherwise the box
    // would show a setting that the provider does not hold.
    EXPECT_FALSE(page.killSwitchBox()->isChecked());
    EXPECT_FALSE(platform().killSwitch());

    test::click(page.connectButton(1));
    ASSERT_TRUE(waitForRow(
        page, 1, [](const auto& row) { return row.status == UserRouteStatus::ROUTE_ACTIVE; }));
    test::click(page.autoRetryBox());
    test::drainEvents();
    EXPECT_EQ(pageAlert(), "Please firstly disconnect");
    EXPECT_FALSE(page.autoRetryBox()->isChecked());
    // Asks the service as well, since an unticked box alone would not show that nothing was sent.
    EXPECT_FALSE(test::await(rpc().getAutoRetryParams()).autoRetry);
}

// Follows one editor through a refused save, a correction and an accepted save, so it also shows
// that a refusal keeps the dialog and its contents.
TEST_F(PlatformPageTest, TheEditorCreatesARuleAndChecksDestinationsAsTheUserTypes) {
    auto& page = showLoaded();
    test::click(page.createButton());
    test::drainEvents();
    PlatformRuleEditor* dialog = editor();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->mainButton()->label(), "Create +");
    EXPECT_FALSE(dialog->startOnBootBox()->isChecked());
    // No route runs for a new rule, so the nodes are open to choice. In the editor of a running
    // rule they are locked.
    for (NodeRole role : models::kNodeRoles) {
        EXPECT_TRUE(dialog->nodePanel()->selector(role)->isEnabled());
    }
    EXPECT_EQ(dialog->dataSourceButton()->label(), "Select data source");
    // Opening the choice is enough to give the rule a data source.
    test::click(dialog->dataSourceButton());
    test::drainEvents();
    // The default is not simply the first entry of the suite's source list: that one is the wlan0
    // interface, and this one is second.
    EXPECT_EQ(platform().draft().dataSource, "local_traffic_capture");
    EXPECT_EQ(test::screenReaderGaps(dialog), QStringList());
    auto* choice = host().findChild<components::SelectDialog*>();
    ASSERT_NE(choice, nullptr);
    // Chosen, the selector tells a screen reader what it holds, not only "Select data source".
    ASSERT_GE(choice->rows().size(), 2);
    choice->rows().at(1)->choose();
    test::drainEvents();
    const QString source = QString::fromStdString(platform().draft().dataSource);
    // Had the pick matched the default, the checks below could not tell a new choice from the old
    // one.
    EXPECT_NE(source, "local_traffic_capture");
    EXPECT_EQ(dialog->dataSourceButton()->label(), source);
    QAccessibleInterface* selector =
        QAccessible::queryAccessibleInterface(dialog->dataSourceButton());
    EXPECT_EQ(selector->text(QAccessible::Name), "Data source: " + source);
    EXPECT_EQ(selector->text(QAccessible::Value), source);
    // The refresh drop-down, named by its entry on Linux, is labelled by the text beside it.
    const auto periodLabels = QAccessible::queryAccessibleInterface(dialog->periodChoice())
                                  ->relations(QAccessible::Label);
    ASSERT_EQ(periodLabels.size(), 1);
    EXPECT_EQ(periodLabels.first().first->text(QAccessible::Name).simplified(),
              "Select Refresh period");

    dialog->nameInput()->setText("Office");
    dialog->destinationInput()->setText("tcp;any;!80\nudp;any;99999");
    EXPECT_TRUE(
        test::waitUntil([&] { return dialog->destinationCheckText().contains("Line 2"); }, 5s))
        << dialog->destinationCheckText().toStdString();
    // The save is refused with the red line; everything typed stays.
    test::click(dialog->mainButton());
    EXPECT_TRUE(test::waitUntil([&] { return !dialog->errorText().isEmpty(); }, 5s));
    EXPECT_EQ(dialog->errorText(),
              "Failed to parse fields for destination filter. Destination filter must include "
              "protocols, addresses, and ports.");
    EXPECT_EQ(dialog->nameInput()->text(), "Office");
    // The editor's message is one half of the refusal; the other is that no rule reached the
    // table.
    EXPECT_TRUE(platform().platformRoutes().empty());

    dialog->destinationInput()->setText("tcp;any;!80\nudp;192.0.2.1-192.0.2.9;53");
    EXPECT_TRUE(test::waitUntil([&] { return dialog->destinationCheckText().isEmpty(); }, 5s));
    // The period chosen here has to come back as the row's refresh period after the save.
    dialog->periodChoice()->setCurrentText("10m");
    test::click(dialog->mainButton());
    EXPECT_TRUE(test::waitUntil([&] { return !editorOpen(); }, 5s));
    // The table was empty, so the new rule gets key 1.
    ASSERT_TRUE(test::waitUntil([&] { return page.nameLabel(1) != nullptr; }, 5s));
    EXPECT_EQ(page.nameLabel(1)->fullText(), "Office");
    EXPECT_EQ(page.shownRow(1)->refreshPeriod, "10m");
    // One filter for each of the two lines typed.
    EXPECT_EQ(platform().rule(1)->destinationFilters.size(), 2u);
}

TEST_F(PlatformPageTest, EditingARunningRuleLocksItsNodesAndDeletingAsksFirst) {
    storeRule(1, "Office");
    storeRule(2, "Lab");
    auto& page = showLoaded();
    test::click(page.connectButton(1));
    ASSERT_TRUE(waitForRow(
        page, 1, [](const auto& row) { return row.status == UserRouteStatus::ROUTE_ACTIVE; }));
    // The table offers no edit of a running rule; the editor open for it follows the route.
    page.openEditor(1);
    test::drainEvents();
    ASSERT_NE(editor(), nullptr);
    // The editor can be open before its fields are filled, so the name is waited for.
    EXPECT_TRUE(test::waitUntil([&] { return editor()->nameInput()->text() == "Office"; }, 5s));
    EXPECT_EQ(editor()->mainButton()->label(), "Save");
    // The nodes of a running route cannot be changed. The label then gives the rule's choice and,
    // behind it, the node in use.
    EXPECT_FALSE(editor()->nodePanel()->selector(NodeRole::pu1)->isEnabled());
    EXPECT_TRUE(
        editor()->nodePanel()->selector(NodeRole::pu1)->label().startsWith("Automatic (Current: "));
    // Typing changes the draft and nothing outside the editor: no row is reported or redrawn,
    // the rule keeps its name until it is saved.
    int rowsReported = 0;
    // Connected after the route has become active, so the row changes caused by the start are not
    // counted.
    QObject::connect(&page.ruleModel(), &QAbstractItemModel::dataChanged,
                     [&rowsReported] { ++rowsReported; });
    const int refills = page.refills();
    const int redraws = page.rowRedraws();
    // Moves the cursor to the end without selecting, so the "s" is added to "Office" and does not
    // replace it.
    editor()->nameInput()->lineEdit()->end(false);
    QTest::keyClicks(editor()->nameInput()->lineEdit(), "s");
    test::drainEvents();
    // The key press did reach the draft, so the zero counts below show that the table was left
    // alone and not that nothing happened.
    EXPECT_EQ(platform().draft().ruleName, "Offices");
    EXPECT_EQ(rowsReported, 0);
    EXPECT_EQ(page.rowRedraws(), redraws);
    EXPECT_EQ(page.refills(), refills);
    EXPECT_EQ(page.nameLabel(1)->fullText(), "Office");
    test::click(editor()->cancelButton());
    test::drainEvents();
    EXPECT_TRUE(test::waitUntil([&] { return !editorOpen(); }, 5s));

    // Rule 2 is used because rule 1 is running and its delete button is disabled.
    test::click(page.deleteButton(2));
    test::drainEvents();
    auto* confirmation = host().findChild<QWidget*>("deleteConfirmation");
    ASSERT_NE(confirmation, nullptr);
    QList<components::DVButton*> buttons = confirmation->findChildren<components::DVButton*>();
    // One button deletes and the other backs out; the first is the one that deletes.
    ASSERT_EQ(buttons.size(), 2);
    test::click(buttons.front());
    EXPECT_TRUE(test::waitUntil([&] { return !platform().rule(2); }, 5s));
    // The rule must be gone from the service too, or the next reading would bring it back.
    EXPECT_FALSE(test::await(rpc().getPlatformRoute()).find(2));
}

// The expiry is set on the client's token state alone, while the route goes on running. Stopping
// the routes has to lead to the sign-in screen, clear the expiry and leave the rule without a
// route.
TEST_F(PlatformPageTest, AnExpiredSessionOffersSignInOrStoppingTheRoutes) {
    storeRule(1, "Office");
    auto& page = showLoaded();
    test::click(page.connectButton(1));
    ASSERT_TRUE(waitForRow(
        page, 1, [](const auto& row) { return row.status == UserRouteStatus::ROUTE_ACTIVE; }));
    shell().context().tokenValidity().setTokenChanged(true);
    test::drainEvents();
    EXPECT_TRUE(page.showsSessionView());
    EXPECT_TRUE(page.stopRoutesButton()->isVisible());
    test::click(page.stopRoutesButton());
    EXPECT_TRUE(test::waitUntil(
        [&] { return shell().context().router().route() == providers::ShellPage::signin; }, 10s));
    EXPECT_FALSE(shell().context().tokenValidity().tokenChanged());
    EXPECT_FALSE(platform().routeIdOf(1));
}

TEST_F(PlatformPageTest, ExportAndImportGoThroughTheChosenFile) {
    storeRule(1, "Office", {"tcp;any;!80"});
    auto& page = showLoaded();
    QTemporaryDir directory;
    const QString chosen = directory.filePath("rules");  // the extension is added
    // Export gets a name without an extension and must write "rules.json". The chooser for the
    // import further down gives the full name, because that file has to be found as it is.
    page.setFileChooser([&chosen](bool) { return chosen; });
    test::click(page.exportButton());
    EXPECT_TRUE(test::waitUntil([&] { return pageAlert().startsWith("Rules exported to "); }, 5s));
    EXPECT_TRUE(QFile::exists(chosen + ".json"));
    EXPECT_TRUE(pageAlert().endsWith("rules.json")) << pageAlert().toStdString();

    page.setFileChooser([&chosen](bool) { return chosen + ".json"; });
    test::click(page.importButton());
    // Rule 1 is still there, so the import adds its copy under the next key, 2, and does not
    // overwrite the original.
    EXPECT_TRUE(test::waitUntil([&] { return page.nameLabel(2) != nullptr; }, 5s));
    EXPECT_EQ(page.nameLabel(2)->fullText(), "Office");
    // The two rows are compared with each other, as both should show the same filters. The text
    // can arrive after the row's name, hence the wait.
    EXPECT_TRUE(
        test::waitUntil([&] { return page.destinationText(2) == page.destinationText(1); }, 5s));
}

}  // namespace

namespace {

// On a laptop's screen, beside the side bar and under the top bar, with long rules and two routes
// showing their addresses: every action is in view without scrolling sideways and every text
// fits or ends in an ellipsis.
TEST_F(PlatformPageTest, OnALaptopScreenEveryActionIsInViewAndNoTextIsCut) {
    // A long name and three filters, two of them with address ranges, make this row the hardest to
    // fit.
    storeRule(
        1, "Office network of the second floor",
        {"tcp;any;!80", "udp;192.0.2.1-192.0.2.9;53", "tcp;198.51.100.20-198.51.100.90;8443"});
    storeRule(2, "Lab", {"tcp;any;443"}, "network_interface_eth0");
    storeRule(3, "");
    // The room left for the page on a 1366 by 768 screen once the side bar's width and the top
    // bar's height are taken off.
    auto& page =
        showPage(QSize(1366 - screens::DVSidebar::kWidth, 768 - screens::DVTopbar::kHeight));
    ASSERT_TRUE(test::waitUntil([&] { return page.nameLabel(3) != nullptr; }, 10s));
    // The provider is driven directly, without clicks, because the subject here is the layout and
    // the routes are merely needed to fill it.
    platform().setTicked(1, true);
    platform().setTicked(2, true);
    test::await(platform().connectOrDisconnectMultipleRoutes());
    platform().clearTicks();
    ASSERT_TRUE(waitForStatus(1, UserRouteStatus::ROUTE_ACTIVE));
    ASSERT_TRUE(waitForStatus(2, UserRouteStatus::ROUTE_ACTIVE));
    // The checks below need the longest texts in place. Measured earlier, the rows could fit
    // simply because their filters and addresses were still missing.
    ASSERT_TRUE(test::waitUntil([&] { return !page.destinationText(1).isEmpty(); }, 10s));
    ASSERT_TRUE(test::waitUntil(
        [&] { return page.routeLabel(1)->fullText().contains(QStringLiteral("Current: ")); }, 10s));
    test::drainEvents();

    EXPECT_EQ(test::clippedTexts(&host()), QStringList());
    for (const auto* area : page.findChildren<QScrollArea*>()) {
        // A maximum of 0 means the content is no wider than the area, so there is nowhere to
        // scroll.
        EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << "the page scrolls sideways";
    }
    // The heading has to keep its full word, as a narrow column must not shorten it.
    EXPECT_EQ(page.table()->header()->sectionText(1), "Status");
}

}  // namespace
