/*
 * Drives the action log and the traffic log through their real widgets and checks what a user or a
 * screen reader would find there. The screen tests set up what the service will answer, open the
 * dialog, wait until the screen's controller has stopped loading, and then compare texts, rows and
 * totals. That order matters, because results arrive while the event loop runs and an earlier
 * check would see a screen still loading. Other tests build the details dialog or the date range
 * dialog directly, or ask the service for its seeded history without a screen.
 */
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>

#include <algorithm>

#include <chrono>

#include "LogsFixture.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVIconButton.h"
#include "components/kit/ModalOverlay.h"
#include "i18n/Catalogue.h"
#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "screens/frame/MainView.h"
#include "screens/logs/ActionLogsScreen.h"
#include "screens/logs/ActionTableModel.h"
#include "screens/logs/AuditLogDialog.h"
#include "screens/logs/CustomDateRangeDialog.h"
#include "screens/logs/LogDetailsDialog.h"
#include "screens/logs/LogParts.h"
#include "screens/logs/LogPathDialog.h"
#include "screens/logs/LogTable.h"
#include "screens/logs/LogTotals.h"
#include "screens/logs/TrafficChart.h"
#include "screens/logs/TrafficLogsScreen.h"
#include "support/AwaitTask.h"
#include "support/ScreenReaderGaps.h"

namespace drevik::test {

using namespace std::chrono_literals;
using exchange::ActionSortColumn;
using exchange::TimePeriod;
using models::Json;
using screens::logs::ActionLogsScreen;
using screens::logs::ActionTableModel;
using screens::logs::TrafficLogsScreen;

namespace {

// Gives the load up to 60 seconds and returns false if it is still running then, so callers assert
// the result. A load that ended in an error also counts as finished, which lets the failure tests
// use the same wait and then look at the body.
bool loaded(ActionLogsScreen& screen) {
    return waitUntil([&] { return !screen.controller().loading(); }, 60s);
}
bool loaded(TrafficLogsScreen& screen) {
    return waitUntil([&] { return !screen.controller().loading(); }, 60s);
}

// Reads the display texts in the model's current row order, so one comparison covers the cell
// contents as well as the sorting and the filter.
QStringList column(ActionLogsScreen& screen, int column) {
    QStringList texts;
    for (int row = 0; row < screen.model()->rowCount(); ++row) {
        texts.append(screen.model()->index(row, column).data().toString());
    }
    return texts;
}

template <typename Dialog>
Dialog* openDialogOf(QWidget* window) {
    // A dialog may be opened by a queued event, so events run before the search. The last match is
    // taken in case an earlier dialog of the same type is still among the window's children, and
    // no match gives null.
    drainEvents();
    const auto all = window->findChildren<Dialog*>();
    return all.isEmpty() ? nullptr : all.last();
}

// The entries stand out of time order (09:00, 11:00, 10:00), so a list that merely kept its input
// order would fail the sorting checks. One entry of each status gives the totals 3, 1 and 1. The
// last entry carries changes, features and an error, which the details tests build on.
const Json kThree =
    Json::array({actionEntry("2026-03-01T09:00:00Z", "ROUTE_DELETED", "WARNING"),
                 actionEntry("2026-03-01T11:00:00Z", "ROUTE_CONNECTED", "INFO",
                             {{"user", ""}, {"connection_mode", "services"}}),
                 actionEntry("2026-03-01T10:00:00Z", "ROUTE_CREATED", "ERROR",
                             {{"changes",
                               {{"refresh_period", {{"old", "Off"}, {"new", "10s"}}},
                                {"data_source_filter", {{"old", nullptr}, {"new", "10.0.0.0/8"}}}}},
                              {"impacted_features", {"routing", "dns"}},
                              {"error", "Node did not answer"}})});

}  // namespace

class LogScreensTest : public LogsSuite {};

TEST_F(LogScreensTest, ActionLogSortsTotalsAndKeepsItsOrderAcrossTabs) {
    useActionLog({kThree.begin(), kThree.end()});
    auto& dialog = openDialog();
    ActionLogsScreen& screen = *dialog.actions();
    ASSERT_TRUE(loaded(screen));
    EXPECT_TRUE(screenReaderGaps(&dialog).isEmpty())
        << screenReaderGaps(&dialog).join('\n').toStdString();

    // Newest first, and the tag says so.
    EXPECT_EQ(column(screen, ActionTableModel::timestamp),
              QStringList({"2026-03-01 11:00:00", "2026-03-01 10:00:00", "2026-03-01 09:00:00"}));
    EXPECT_EQ(screen.sortTag()->accessibleName(), "Sorted by Timestamp descending");
    EXPECT_EQ(screen.totals()->accessibleName(), "Total: 3, Errors: 1, Warnings: 1");
    // The services entry, the e-mail shown by its local part, the empty user without a web user.
    EXPECT_EQ(column(screen, ActionTableModel::mode),
              QStringList({"Services", "Access", "Access"}));
    EXPECT_EQ(column(screen, ActionTableModel::user), QStringList({"", "ann", "ann"}));
    // Row 1 is the 10:00 entry after sorting: its two changed fields are counted, and the impacted
    // features follow on a second line. The 11:00 entry in row 0 has neither and shows a dash.
    EXPECT_EQ(screen.model()->index(1, ActionTableModel::changes).data().toString(),
              "2 changes\nrouting, dns");
    EXPECT_EQ(screen.model()->index(0, ActionTableModel::changes).data().toString(), "-");

    // The steps depend on each other and must stay in this order. A first click on Action sorts
    // ascending and the second turns it round, while going back to Timestamp starts with the
    // newest. Under User the entry with the empty name comes first, and the two that share a name
    // follow as Deleted, Created.
    const struct {
        int header;
        QStringList actions;
        const char* tag;
    } clicks[] = {
        {ActionTableModel::action,
         {"Connected", "Created", "Deleted"},
         "Sorted by Action ascending"},
        {ActionTableModel::action,
         {"Deleted", "Created", "Connected"},
         "Sorted by Action descending"},
        {ActionTableModel::timestamp,
         {"Connected", "Created", "Deleted"},
         "Sorted by Timestamp descending"},
        {ActionTableModel::user, {"Connected", "Deleted", "Created"}, "Sorted by User ascending"},
    };
    for (const auto& step : clicks) {
        // Emitting the header's signal takes the place of a mouse click, so the test needs no
        // pixel position of a column.
        emit screen.table()->horizontalHeader()->sectionClicked(step.header);
        EXPECT_EQ(column(screen, ActionTableModel::action), step.actions) << step.tag;
        EXPECT_EQ(screen.sortTag()->accessibleName(), step.tag);
    }
    // A header that does not sort leaves the order.
    emit screen.table()->horizontalHeader()->sectionClicked(ActionTableModel::dataSource);
    EXPECT_EQ(screen.sortTag()->accessibleName(), "Sorted by User ascending");

    // The User order left by the last step must survive a visit to the other tab.
    dialog.selectTab(1);
    drainEvents();
    EXPECT_EQ(dialog.selectedTab(), 1);
    dialog.selectTab(0);
    drainEvents();
    EXPECT_EQ(column(screen, ActionTableModel::action),
              QStringList({"Connected", "Deleted", "Created"}));

    click(screen.sortReset());
    EXPECT_EQ(screen.sortTag()->accessibleName(), "Sorted by Timestamp descending");
    EXPECT_EQ(column(screen, ActionTableModel::action),
              QStringList({"Connected", "Created", "Deleted"}));

    // The keyboard's way to sort: the menu beside the tag.
    QAction* byMode = screen.sortMenu()->menu()->actions().at(3);
    // The entry was picked by its position, so its text is checked too: a reordered menu then
    // shows up here and not just as a puzzling order below.
    EXPECT_EQ(byMode->text(), "Mode");
    byMode->trigger();
    EXPECT_EQ(screen.sortTag()->accessibleName(), "Sorted by Mode ascending");
    EXPECT_EQ(column(screen, ActionTableModel::mode),
              QStringList({"Access", "Access", "Services"}));
    click(screen.sortReset());

    // The filter looks at the action, the route, the user and the error; the totals follow it.
    screen.filterField()->setText("did not ANSWER");
    // The typed text differs in case from the stored "Node did not answer" and still matches. That
    // leaves the one ERROR entry, hence a total of 1 with 1 error and 0 warnings.
    EXPECT_EQ(column(screen, ActionTableModel::action), QStringList({"Created"}));
    EXPECT_EQ(screen.totals()->accessibleName(), "Total: 1, Errors: 1, Warnings: 0");
    // Clearing the field brings back the three rows, so filtering hides entries without dropping
    // them.
    screen.filterField()->clear();
    EXPECT_EQ(screen.model()->rowCount(), 3);
}

namespace {

// The controls of a tool bar that stick out of it, got less width than they ask for or, for text
// that wraps, less height than its lines need (the directory's path, which elides itself,
// excepted).
QStringList cutControls(screens::logs::LogToolBar* bar, const QWidget* elides) {
    // Returns class and accessible name of the controls found cut, so that a failed comparison
    // with the empty list says which ones they are.
    QStringList cut;
    for (QWidget* control : bar->findChildren<QWidget*>()) {
        // A widget with child widgets is skipped as a container, since its children are visited
        // and measured on their own.
        const bool container = !control->findChildren<QWidget*>().isEmpty();
        // Plain frames are the separators: lines, not controls.
        const bool separator = control->metaObject() == &QFrame::staticMetaObject;
        // The separator test compares the exact class because QLabel derives from QFrame too, and
        // a cast would leave the labels out. Visibility is asked relative to the bar, so the
        // answer does not depend on whether the bar itself is on screen.
        if (container || separator || !control->isVisibleTo(bar) || control == elides) {
            continue;
        }
        // A wrapping label may well be narrower than its size hint, so what counts is whether its
        // height holds the lines that its present width leads to. Other controls are held to the
        // width of their hint.
        const auto* label = qobject_cast<const QLabel*>(control);
        const bool squeezed = label && label->wordWrap()
                                  ? control->height() < control->heightForWidth(control->width())
                                  : control->width() < control->sizeHint().width();
        // Controls can sit in nested containers, so their position is mapped into the bar's
        // coordinates before the two rectangles are compared.
        const QRect area(control->mapTo(bar, QPoint(0, 0)), control->size());
        if (!bar->rect().contains(area) || squeezed) {
            cut << control->metaObject()->className() + QStringLiteral(" ") +
                       control->accessibleName();
        }
    }
    return cut;
}

}  // namespace

TEST_F(LogScreensTest, NoWidthCutsAToolBarControl) {
    useActionLog({kThree.begin(), kThree.end()});
    // The narrowest width in this test comes first, where the controls do not fit on one line.
    auto& dialog = openDialog({600, 720});
    ActionLogsScreen& actions = *dialog.actions();
    ASSERT_TRUE(loaded(actions));
    auto* actionBar = actions.findChild<screens::logs::LogToolBar*>();
    ASSERT_NE(actionBar, nullptr);
    // The path label shortens its own text, so being narrower than its hint is no sign of a cut
    // there.
    EXPECT_EQ(cutControls(actionBar, actions.pathLabel()), QStringList());
    // The totals went below the directory and the sort rather than being cut.
    EXPECT_GT(actions.totals()->mapTo(actionBar, QPoint(0, 0)).y(),
              actions.sortTag()->mapTo(actionBar, QPoint(0, 0)).y());

    dialog.selectTab(1);
    TrafficLogsScreen& traffic = *dialog.traffic();
    ASSERT_TRUE(loaded(traffic));
    auto* trafficBar = traffic.findChild<screens::logs::LogToolBar*>();
    ASSERT_NE(trafficBar, nullptr);
    screens::logs::LogTotals* totals = traffic.totals();
    ASSERT_NE(totals, nullptr);

    // The month's totals, then the longest a log can hold, at every width from the sign-in
    // window's up.
    for (const bool longest : {false, true}) {
        // The second pass sets the figures straight on the widget. Nothing reloads the log inside
        // the loop, so they stay through the widths and are still there for the checks after it.
        if (longest) {
            totals->setFigures({{"Total Routes", "12345", {}},
                                {"Download", "1023.99 TB", Qt::blue},
                                {"Upload", "1023.99 TB", Qt::darkGreen}});
        }
        for (const int width : {600, 640, 720, 800, 900, 1024, 1366}) {
            SCOPED_TRACE(QString("%1 px, %2 totals")
                             .arg(width)
                             .arg(longest ? "longest" : "month")
                             .toStdString());
            // The layout answers the resize through events, so these must run before the controls
            // are measured.
            shell().window.resize(width, 720);
            drainEvents();
            EXPECT_EQ(cutControls(trafficBar, nullptr), QStringList());
        }
    }
    // Wrapped or not, the whole line is what a screen reader and the tooltip say.
    EXPECT_EQ(totals->accessibleName(),
              "Total Routes: 12345, Download: 1023.99 TB, Upload: 1023.99 TB");
    EXPECT_EQ(totals->toolTip(), totals->accessibleName());
}

TEST_F(LogScreensTest, ActionLogStates) {
    // An entry with an unknown action cannot be read: the corrupted-log view, then Retry.
    useActionLog({actionEntry("2026-03-01T09:00:00Z", "route_created")});
    auto& dialog = openDialog();
    ActionLogsScreen& screen = *dialog.actions();
    ASSERT_TRUE(loaded(screen));
    EXPECT_EQ(screen.bodyTitle(), "Error loading logs");
    // The message quotes the action as it was stored, in lower case: the names are matched by
    // case, since ROUTE_CREATED in the other tests is read without trouble.
    EXPECT_TRUE(screen.bodyNote().contains("Unknown action: route_created"))
        << screen.bodyNote().toStdString();
    // The action log hides its totals in the error view, unlike the traffic log, which keeps
    // showing its last ones.
    EXPECT_FALSE(screen.totals()->isVisible());

    // The new log is put in place before the click, because Retry asks the service again.
    useActionLog({});
    click(screen.retryButton());
    // The wait looks for the outcome and not for the loading flag, so it does not matter whether
    // the load has begun when the wait starts.
    ASSERT_TRUE(waitUntil([&] { return screen.bodyTitle() == "No logs found"; }, 20s));
    EXPECT_FALSE(screen.totals()->isVisible());

    useActionLog({kThree.begin(), kThree.end()});
    click(screen.refreshButton());
    ASSERT_TRUE(waitUntil([&] { return screen.body() == screen.table(); }, 20s));
    EXPECT_EQ(screen.model()->rowCount(), 3);
}

TEST_F(LogScreensTest, LogDirectoryChangesOrIsRefused) {
    useActionLog({kThree.begin(), kThree.end()});
    auto& dialog = openDialog();
    ActionLogsScreen& screen = *dialog.actions();
    ASSERT_TRUE(loaded(screen));
    // The label reads "No directory" until the path is known, and the path taken for later
    // comparison must be the real one.
    ASSERT_TRUE(waitUntil([&] { return screen.pathLabel()->text() != "No directory"; }, 20s));
    const QString before = screen.controller().logPath();

    // Plays one whole pass through the path dialog: pencil, new text, Save. On the way it checks
    // that the dialog starts with the controller's current path and with the focus in the field.
    const auto save = [&](const QString& text) {
        click(screen.pencil());
        auto* pathDialog = openDialogOf<screens::logs::LogPathDialog>(&shell().window);
        EXPECT_NE(pathDialog, nullptr);
        // The expectation above does not stop the lambda, so the null case has to leave here
        // before the dialog is used.
        if (!pathDialog) {
            return;
        }
        EXPECT_EQ(pathDialog->field()->text(), screen.controller().logPath());
        EXPECT_TRUE(pathDialog->field()->hasFocus());
        pathDialog->field()->setText(text);
        click(pathDialog->saveButton());
        drainEvents();
    };

    // Unchanged or blank: nothing is sent, nothing is said.
    save("  " + before + " ");
    save("   ");
    // The first text was the old path with blanks around it, so it counts as unchanged once
    // trimmed. An alert still empty after both passes shows that neither led to a message.
    EXPECT_EQ(alert(), "");
    EXPECT_EQ(screen.controller().logPath(), before);

    // The service refuses a directory it cannot use: its message, the old path kept.
    save("relative/dir");
    // The refusal comes back from the service, so the alert has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return alert().startsWith("Failed to update: "); }, 20s));
    EXPECT_TRUE(alert().contains("absolute")) << alert().toStdString();
    EXPECT_EQ(screen.controller().logPath(), before);

    // Just the parent directory exists at this point. The file check at the end therefore also
    // shows that "moved" was created as part of the change.
    QTemporaryDir other;
    const QString moved = other.filePath("moved");
    save(moved);
    ASSERT_TRUE(waitUntil([&] { return alert() == "Log path updated to: " + moved; }, 20s));
    EXPECT_EQ(screen.pathLabel()->accessibleName(), moved);
    // The log moved with it and was loaded again.
    ASSERT_TRUE(loaded(screen));
    EXPECT_EQ(screen.model()->rowCount(), 3);
    EXPECT_TRUE(QFile::exists(moved + "/drevik-actions.jsonl"));
}

TEST_F(LogScreensTest, DetailsShowOnlyTheSectionsTheEntryHas) {
    using screens::logs::LogDetailsDialog;
    i18n::LocaleSettings& locale = shell().locale;
    // One position names a country and the other four hold nulls, which the dialog is expected to
    // show as "Automatic". The start_on_boot flag sits beside the positions and accounts for the
    // icon looked up below.
    const Json constraint = {
        {"pu1", {{"country", "DE"}, {"ip", nullptr}, {"continent", nullptr}}},
        {"pu2", {{"country", nullptr}, {"ip", nullptr}, {"continent", nullptr}}},
        {"ps1", {{"country", nullptr}, {"ip", nullptr}, {"continent", nullptr}}},
        {"ps2", {{"country", nullptr}, {"ip", nullptr}, {"continent", nullptr}}},
        {"pr", {{"country", nullptr}, {"ip", nullptr}, {"continent", nullptr}}},
        {"start_on_boot", true}};
    // Starts from the entry with changes and an error, then adds a constraint and a connected
    // route, so that the optional sections have something to show.
    Json full = kThree[2];
    full["route"]["route_constraint"] = constraint;
    full["route"]["route"] = {{"id", 9}, {"pu1", "198.51.100.1"}, {"status", "ROUTE_ACTIVE"}};
    // Differs from the full entry in its mode alone, so the missing destination filter and PR line
    // can be put down to the mode.
    Json services = full;
    services["connection_mode"] = "services";
    Json unnamed = actionEntry("2026-03-01T09:00:00Z", "ROUTE_STOPPED");
    // Without a name the title falls back to a number, "Route #7".
    unnamed["route"]["name"] = "";

    const struct {
        Json entry;
        QString title;
        QStringList sections;
        bool destinationFilter;
        bool prLine;
    } cases[] = {
        {unnamed, "Log Details - Route #7", {"General", "Route Params"}, true, false},
        {full,
         "Log Details - Office",
         {"General", "Route Params", "Route Constraint", "Connected Route Details", "Changes",
          "Errors"},
         true,
         true},
        {services,
         "Log Details - Office",
         {"General", "Route Params", "Route Constraint", "Connected Route Details", "Changes",
          "Errors"},
         false,
         false},
    };
    for (const auto& row : cases) {
        // The dialog is built directly and not opened, as its title, sections and lines can be
        // read without being shown.
        const LogDetailsDialog details(models::ActionLog::fromJson(row.entry),
                                       locale.translations());
        SCOPED_TRACE(row.title.toStdString());
        EXPECT_EQ(details.title(), row.title);
        EXPECT_EQ(details.sectionTitles(), row.sections);
        // The filter keeps lines that contain the words, so the count is 1 when the line is there
        // and 0 when the mode leaves it out.
        EXPECT_EQ(details.sectionLines("Route Params").filter("Destination Filter").size(),
                  row.destinationFilter ? 1 : 0);
        const QStringList positions = details.sectionLines("Route Constraint");
        EXPECT_EQ(positions.filter("PR:").size(), row.prLine ? 1 : 0);
        // An entry without a constraint gives no lines here, and taking the first match from an
        // empty list would not be valid.
        if (!positions.isEmpty()) {
            EXPECT_TRUE(positions.contains("PU1: Country: DE") ||
                        positions.filter("PU1: ").first().contains("DE"))
                << positions.join('|').toStdString();
            EXPECT_TRUE(positions.contains("PU2: Automatic"));
            EXPECT_NE(details.findChild<QLabel*>("startOnBootIcon"), nullptr);
        }
    }
    const LogDetailsDialog changes(models::ActionLog::fromJson(full), locale.translations());
    // Field names appear in capitals with spaces for underscores, so refresh_period becomes
    // REFRESH PERIOD. A null old value is written out as the word null.
    EXPECT_EQ(changes.sectionLines("Changes"),
              QStringList({"REFRESH PERIOD: Off \u2192 10s",
                           "DATA SOURCE FILTER: null \u2192 10.0.0.0/8"}));
    EXPECT_EQ(changes.sectionLines("Errors"), QStringList({"Node did not answer"}));
    const QStringList route = changes.sectionLines("Connected Route Details");
    // The route above was given no pu2, yet a line is expected for it: a field that is absent
    // reads as null.
    EXPECT_EQ(route.mid(0, 3), QStringList({"id: 9", "pu1: 198.51.100.1", "pu2: null"}));
    EXPECT_TRUE(route.contains("status: ROUTE_ACTIVE")) << route.join('|').toStdString();
    // The details show the full e-mail address, where the table shortens it to the part before the
    // @.
    EXPECT_EQ(changes.sectionLines("General"),
              QStringList({"Timestamp: 2026-03-01 10:00:00", "Mode: Access", "Action: Created",
                           "Status: SUCCESS", "User: ann@drevik.example"}));

    // In another language the action, the hops and the period read in its words.
    const LogDetailsDialog german(models::ActionLog::fromJson(full),
                                  i18n::translationsFor(i18n::AppLocale::de));
    // Section titles are translated as well, so the lines have to be looked up under the German
    // titles.
    EXPECT_TRUE(german.sectionLines("Allgemein").contains("Aktion: Erstellt"));
    EXPECT_TRUE(german.sectionLines("Routenparameter").contains("Aktualisierungsintervall: Aus"));
    const QStringList germanHops = german.sectionLines(QString::fromUtf8("Routeneinschränkung"));
    EXPECT_TRUE(germanHops.contains("PU1: Land: DE") && germanHops.contains("PU2: Automatisch"))
        << germanHops.join('|').toStdString();

    const Json written = Json::parse(
        R"({"id":4,"nodes":{"pu1":"1.1.1.1","pr":null},"hops":[1,2,3],"name":"r","up":true})");
    const auto english = i18n::translationsFor(i18n::AppLocale::en);
    // A nested object becomes a heading with its fields indented by two spaces, and a list is
    // reduced to its length, so [1,2,3] reads "[3 items]". The fields keep the order in which they
    // were written, not an alphabetical one.
    EXPECT_EQ(LogDetailsDialog::routeLines(english, written),
              QStringList({"id: 4", "nodes:", "  pu1: 1.1.1.1", "  pr: null", "hops: [3 items]",
                           "name: r", "up: true"}));
    // A list of one takes the singular.
    EXPECT_EQ(LogDetailsDialog::routeLines(english, Json::parse(R"({"hops":[1]})")),
              QStringList({"hops: [1 item]"}));
}

TEST_F(LogScreensTest, DetailsOpenFromTheTableByKeyboard) {
    useActionLog({kThree.begin(), kThree.end()});
    auto& dialog = openDialog();
    ActionLogsScreen& screen = *dialog.actions();
    ASSERT_TRUE(loaded(screen));
    // The key press acts on the current cell of the table, so focus and current index are set
    // first. Row 1 is the 10:00 entry, the one with an error, which is why "Errors" is expected as
    // the last section.
    screen.table()->setFocus();
    screen.table()->setCurrentIndex(screen.model()->index(1, ActionTableModel::details));
    // The accessible text names the route, so that a screen reader can tell the details cells of
    // different rows apart.
    EXPECT_EQ(screen.model()->index(1, ActionTableModel::details).data(Qt::AccessibleTextRole),
              "View full details, Office");
    QTest::keyClick(screen.table(), Qt::Key_Return);
    auto* details = openDialogOf<screens::logs::LogDetailsDialog>(&shell().window);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->sectionTitles().last(), "Errors");
    EXPECT_TRUE(screenReaderGaps(details).isEmpty())
        << screenReaderGaps(details).join('\n').toStdString();
}

TEST_F(LogScreensTest, TrafficLogTableChartCustomRangeAndExport) {
    useSeededActionLog();
    auto& dialog = openDialog();
    dialog.selectTab(1);
    TrafficLogsScreen& screen = *dialog.traffic();
    ASSERT_TRUE(loaded(screen));
    EXPECT_EQ(screen.periodMenu()->currentText(), "Last 24 Hours");

    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is emitted by hand to start the load.
    screen.periodMenu()->setCurrentIndex(4);
    emit screen.periodMenu()->activated(4);
    ASSERT_TRUE(waitUntil([&] { return !screen.controller().loading(); }, 20s));
    EXPECT_EQ(screen.periodMenu()->currentText(), "Last 7 Days");
    ASSERT_EQ(screen.body(), screen.table());
    // Kept for later: the totals must name this number, and the table must still have it after the
    // custom range is cancelled.
    const int rows = screen.table()->model()->rowCount();
    EXPECT_GT(rows, 50);
    EXPECT_TRUE(
        screen.totals()->accessibleName().startsWith(QString("Total Routes: %1,").arg(rows)));
    // A bar a day, each naming its day and bytes.
    EXPECT_EQ(screen.chart()->barCount(), 7);
    EXPECT_TRUE(screen.chart()->barText(6).contains("Download: "))
        << screen.chart()->barText(6).toStdString();
    EXPECT_TRUE(screenReaderGaps(&dialog).isEmpty())
        << screenReaderGaps(&dialog).join('\n').toStdString();

    // Cancelling the custom range shows the last 24 hours in the menu and keeps the table.
    screen.choosePeriod(TimePeriod::custom);
    auto* range = openDialogOf<screens::logs::CustomDateRangeDialog>(&shell().window);
    ASSERT_NE(range, nullptr);
    click(range->cancelButton());
    drainEvents();
    EXPECT_EQ(screen.periodMenu()->currentText(), "Last 24 Hours");
    EXPECT_EQ(screen.table()->model()->rowCount(), rows);
    EXPECT_FALSE(screen.customTag()->isVisible());

    // A custom range long before the history: the empty view under zero totals.
    const QDateTime now = LogsSuite::now();
    // The range goes straight to the controller, past the dialog. The await lasts until the
    // controller's task is done, and draining the events then lets the widgets catch up.
    await(screen.controller().chooseCustomRange(now.addDays(-300), now.addDays(-290)), 20s);
    drainEvents();
    EXPECT_EQ(screen.bodyTitle(), "No traffic logs found");
    EXPECT_EQ(screen.totals()->accessibleName(), "Total Routes: 0, Download: 0.0 B, Upload: 0.0 B");
    EXPECT_TRUE(screen.customTag()->isVisible());
    // The year is written once, after the end date.
    EXPECT_EQ(screen.customTag()->text(), now.addDays(-300).toString("MMM dd") + " - " +
                                              now.addDays(-290).toString("MMM dd, yyyy"));

    // The last three days, exported and read back.
    await(screen.controller().chooseCustomRange(now.addDays(-3), now), 20s);
    drainEvents();
    ASSERT_EQ(screen.body(), screen.table());
    QTemporaryDir out;
    const QString file = out.filePath("traffic.csv");
    ASSERT_EQ(screen.exportCsv(file), std::nullopt);
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The file ends with a line break, so the split leaves an empty last piece, which is skipped.
    // What remains is the header and one line per table row.
    const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), screen.table()->model()->rowCount() + 1);
    EXPECT_TRUE(lines[0].startsWith("Route UUID,Route ID,Public IP,Start Time,End Time"));
    const auto& first = screen.controller().rows().front();
    // Splitting at commas is enough as long as no cell before the ones read here is quoted around
    // a comma.
    const QStringList fields = lines[1].split(',');
    EXPECT_EQ(fields[0].toStdString(), first.routeUuid);
    // Bytes are written in full without decimals, so 1536 stays "1536". The duration in field 5 is
    // in seconds, worked out from the row's milliseconds.
    EXPECT_EQ(fields[6], QString::number(first.download, 'f', 0));
    EXPECT_EQ(fields[5], QString::number(first.durationMs() / 1000));

    // The row's details.
    screen.openDetails(0);
    drainEvents();
    // Other overlays may be open under the same window, so the details are found by their
    // accessible name, which carries the route's id.
    const auto modals = shell().window.findChildren<components::ModalOverlay*>();
    EXPECT_TRUE(std::any_of(modals.begin(), modals.end(), [&](components::ModalOverlay* overlay) {
        return overlay->accessibleName() == QString("Route %1 Details").arg(first.routeId);
    }));
}

TEST_F(LogScreensTest, TrafficLoadFailureKeepsTheTotalsAndRetries) {
    auto& dialog = openDialog();
    dialog.selectTab(1);
    TrafficLogsScreen& screen = *dialog.traffic();
    ASSERT_TRUE(loaded(screen));
    // Taken before the failure, to compare with what the screen shows during it.
    const QString totals = screen.totals()->accessibleName();
    // The fault stays switched on until it is turned off again, which has to happen before Retry
    // for that load to succeed.
    ASSERT_TRUE(sim().control().ok(R"(fail get_traffic_logs generic {"error":"disk full"})"));
    click(screen.refreshButton());
    ASSERT_TRUE(loaded(screen));
    EXPECT_EQ(screen.bodyTitle(), "Error loading traffic logs");
    EXPECT_TRUE(screen.totals()->isVisible());
    EXPECT_EQ(screen.totals()->accessibleName(), totals);
    ASSERT_TRUE(sim().control().ok("fail get_traffic_logs off"));
    click(screen.retryButton());
    ASSERT_TRUE(loaded(screen));
    // The log may hold routes or be empty after the retry, so the check rules out the error view
    // without asking for a particular one.
    EXPECT_NE(screen.bodyTitle(), "Error loading traffic logs");
}

TEST_F(LogScreensTest, CustomRangeLimits) {
    using screens::logs::CustomDateRangeDialog;
    // The dialog is handed this fixed time, so its limits can be worked out exactly. Half past
    // twelve leaves room for a later time on the same day, which the end picker is tested with.
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 30));
    std::optional<CustomDateRangeDialog::Range> answer;
    // The callback can deliver an empty value, so a separate flag tells "answered with nothing"
    // from "not answered yet".
    bool answered = false;
    auto* range = CustomDateRangeDialog::open(
        &shell().window, std::nullopt, std::nullopt,
        [&](std::optional<CustomDateRangeDialog::Range> value) {
            answered = true;
            answer = value;
        },
        now);
    ASSERT_NE(range, nullptr);
    drainEvents();
    EXPECT_TRUE(screenReaderGaps(range).isEmpty())
        << screenReaderGaps(range).join('\n').toStdString();
    // With no range passed in, the dialog proposes the last seven days up to now.
    EXPECT_EQ(range->start(), now.addDays(-7));
    EXPECT_EQ(range->end(), now);

    click(range->startRow());
    // Page 1 holds the calendar and page 2 the time. An accepted day leads from the first to the
    // second.
    EXPECT_EQ(range->page(), 1);
    EXPECT_EQ(range->calendar()->minimumDate(), now.date().addDays(-365));
    EXPECT_EQ(range->calendar()->maximumDate(), now.date());
    range->chooseDay(now.date().addDays(-400));  // out of reach: nothing
    EXPECT_EQ(range->page(), 1);
    range->chooseDay(now.date().addDays(-10));
    EXPECT_EQ(range->page(), 2);
    // Leaving the picker after the day but before the time discards the day: the start is still
    // seven days back, not ten.
    range->cancelPicker();
    EXPECT_EQ(range->start(), now.addDays(-7));

    range->pickStart();
    range->chooseDay(now.date().addDays(-10));
    range->chooseTime(QTime(8, 15));
    // The start changes once both the day and the time have been chosen.
    EXPECT_EQ(range->start(), QDateTime(now.date().addDays(-10), QTime(8, 15)));

    range->pickEnd();
    // The end cannot lie on a day before the start, so the calendar now begins at the start day
    // picked above, ten days back, and no longer at 365.
    EXPECT_EQ(range->calendar()->minimumDate(), now.date().addDays(-10));
    EXPECT_EQ(range->calendar()->maximumDate(), now.date());
    range->chooseDay(now.date());
    range->chooseTime(QTime(23, 0));  // later today than now: now
    EXPECT_EQ(range->end(), now);

    click(range->applyButton());
    drainEvents();
    ASSERT_TRUE(answered);
    ASSERT_TRUE(answer.has_value());
    // Apply hands over the picked start and the end that was held to now, not the 23:00 that was
    // asked for.
    EXPECT_EQ(answer->first, QDateTime(now.date().addDays(-10), QTime(8, 15)));
    EXPECT_EQ(answer->second, now);
}

TEST_F(LogScreensTest, SeededHistoryReadsAsAMonthOfRoutes) {
    useSeededActionLog();
    // The history is fetched straight from the service, as its contents are the subject here and
    // not the way a screen shows them.
    const std::vector<models::ActionLog> actions = await(rpc().getActionLogs(), 30s);
    EXPECT_GT(actions.size(), 1500u);
    // Tells whether at least one entry fits, so the checks hold wherever in the history such an
    // entry lies.
    const auto has = [&](auto predicate) {
        return std::any_of(actions.begin(), actions.end(), predicate);
    };
    EXPECT_TRUE(has([](const models::ActionLog& entry) {
        return entry.action == models::LogAction::routeFailed && entry.error.has_value();
    }));
    EXPECT_TRUE(has([](const models::ActionLog& entry) {
        return entry.action == models::LogAction::routeEdited && entry.changes.has_value();
    }));
    EXPECT_TRUE(has([](const models::ActionLog& entry) {
        return entry.connectionMode == models::ConnectionMode::services;
    }));
    const std::int64_t now = LogsSuite::now().toMSecsSinceEpoch();
    // A day has 86,400,000 ms, so thirty make 2,592,000,000, more than a 32-bit int can hold. The
    // LL suffix makes the product 64 bits wide.
    const models::TrafficLog month = await(rpc().getTrafficLogs(now - 30LL * 86'400'000, now), 30s);
    const auto runs = exchange::groupRouteEntries(month.routeEntries);
    // There must be more entries than runs, which shows that grouping really joined some of them.
    EXPECT_GT(month.routeEntries.size(), runs.size());
    // Several runs a day over the month.
    EXPECT_GT(runs.size(), 300u);
    // The last run has to start more than 20 days ago, so the history reaches well back into the
    // month and does not crowd into recent days.
    EXPECT_LT(runs.back().start, now - 20LL * 86'400'000);
}

TEST_F(LogScreensTest, SideBarEntryOpensTheDialog) {
    shell().window.resize(1200, 720);
    drainEvents();
    // The suite signs in before every test: a client that did not land there is a fault.
    auto* view = shell().window.findChild<screens::MainView*>();
    ASSERT_NE(view, nullptr) << "the client did not land on the main view";
    const QList<screens::NavItem> bottom = view->bottomNavItems();
    // The size is asserted because the next lines take the first item.
    ASSERT_EQ(bottom.size(), 1);
    EXPECT_EQ(bottom.first().label, "Logs");
    // Choosing the item through the view takes the place of a click in the side bar, and the
    // dialog is then expected among the window's children.
    view->choose(bottom.first());
    drainEvents();
    EXPECT_NE(shell().window.findChild<screens::logs::AuditLogDialog*>(), nullptr);
}

}  // namespace drevik::test
