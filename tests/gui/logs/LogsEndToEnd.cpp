// The audit logs in a real X11 window against drevikd-sim holding a month of history, driven by
// mouse and keyboard as a user would.

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <chrono>

#include "LogsFixture.h"
#include "components/kit/DVButton.h"
#include "components/kit/DVIconButton.h"
#include "screens/frame/DVSidebar.h"
#include "screens/frame/DVSidebarEntry.h"
#include "screens/frame/MainView.h"
#include "screens/logs/ActionLogsScreen.h"
#include "screens/logs/ActionTableModel.h"
#include "screens/logs/AuditLogDialog.h"
#include "screens/logs/CustomDateRangeDialog.h"
#include "screens/logs/LogDetailsDialog.h"
#include "screens/logs/LogPathDialog.h"
#include "screens/logs/LogTable.h"
#include "screens/logs/TrafficChart.h"
#include "screens/logs/TrafficLogsScreen.h"
#include "support/AwaitTask.h"

namespace drevik::test {

using namespace std::chrono_literals;
using screens::logs::ActionTableModel;

namespace {

// The cell is scrolled into view first, because sectionViewportPosition() is measured from the
// visible edge of the header and a click on a section scrolled away would miss it. The click goes
// to the header's viewport, the widget that receives the mouse, and to the middle of the section,
// away from the edges that serve for resizing: a section at 200 that is 80 wide is clicked at 240.
void clickHeader(screens::logs::LogTableView* table, int section) {
    QHeaderView* header = table->horizontalHeader();
    table->scrollTo(table->model()->index(0, section));
    const int x = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
}

// Opens the row's details with the keyboard, checks the last section and closes them.
QStringList openDetailsByKeyboard(screens::logs::LogTableView* table, int row, QWidget* window) {
    // Return acts on the current cell, so the details column has to be current before the key is
    // sent.
    table->setFocus();
    table->setCurrentIndex(table->model()->index(row, ActionTableModel::details));
    QTest::keyClick(table, Qt::Key_Return);
    drainEvents();
    const auto all = window->findChildren<screens::logs::LogDetailsDialog*>();
    if (all.isEmpty()) {
        return {};
    }
    // The titles are copied before the close click, as the dialog may be gone after it.
    const QStringList sections = all.last()->sectionTitles();
    click(all.last()->closeButton());
    drainEvents();
    return sections;
}

// Events are drained first, so that a dialog opened by the click or key just before is there to be
// found. The window keeps ownership of the result; nullptr means that it holds no such dialog.
template <typename Dialog>
Dialog* last(QWidget* window) {
    drainEvents();
    const auto all = window->findChildren<Dialog*>();
    return all.isEmpty() ? nullptr : all.last();
}

}  // namespace

// Adds nothing to the fixture; with a name of its own it is a separate suite for gtest, which runs
// the inherited suite set-up for it.
class LogsEndToEnd : public LogsSuite {};

// One long scenario in which later steps lean on earlier ones: the row count of the first load is
// the yardstick after the filter is cleared and after the log has moved, and the row count of the
// custom range gives the number of CSV lines. ASSERT stands where the next step would have nothing
// to work on, EXPECT where the scenario can go on.
TEST_F(LogsEndToEnd, AMonthOfHistoryFromTheSideBarToACsvFile) {
    // A real X11 window, not the offscreen platform the other tests share.
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    // The history is written before the dialog opens, so that its first load already finds it.
    useSeededActionLog();
    QWidget& window = shell().window;
    window.resize(1200, 720);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto* view = window.findChild<screens::MainView*>();
    ASSERT_NE(view, nullptr);
    screens::DVSidebarEntry* logsEntry = view->sidebar()->entry("Logs");
    ASSERT_NE(logsEntry, nullptr);
    click(logsEntry);
    auto* dialog = last<screens::logs::AuditLogDialog>(&window);
    ASSERT_NE(dialog, nullptr);
    auto& actions = *dialog->actions();
    ASSERT_TRUE(waitUntil([&] { return !actions.controller().loading(); }, 30s));
    // The end of loading does not tell by itself that rows are shown, hence the check that the
    // table is the body.
    ASSERT_EQ(actions.body(), actions.table());
    const int count = actions.model()->rowCount();
    EXPECT_GT(count, 1000);

    // Sort by Action, then by User, with the mouse.
    clickHeader(actions.table(), ActionTableModel::action);
    EXPECT_EQ(actions.sortTag()->accessibleName(), "Sorted by Action ascending");
    // In ascending order the two ends of the table hold the alphabetical extremes; checking both
    // shows that the rows moved and not just the tag.
    EXPECT_EQ(actions.model()->index(0, ActionTableModel::action).data().toString(), "Connected");
    EXPECT_EQ(actions.model()->index(count - 1, ActionTableModel::action).data().toString(),
              "Stopped");
    clickHeader(actions.table(), ActionTableModel::user);
    EXPECT_EQ(actions.sortTag()->accessibleName(), "Sorted by User ascending");
    // The user names of the history are not spelled out here, so it is enough that the first does
    // not sort after the last; equal names pass.
    const QString firstUser = actions.model()->index(0, ActionTableModel::user).data().toString();
    const QString lastUser =
        actions.model()->index(count - 1, ActionTableModel::user).data().toString();
    EXPECT_LE(firstUser, lastUser);

    // An entry with changes and one with an error, found by the filter.
    QTest::keyClicks(actions.filterField(), "Edited");
    // Read without a wait: the filter has to take effect with the keystrokes themselves. Row 0 is
    // opened next, so an empty result must stop the test here.
    ASSERT_GT(actions.model()->rowCount(), 0);
    EXPECT_TRUE(openDetailsByKeyboard(actions.table(), 0, &window).contains("Changes"));
    actions.filterField()->clear();
    QTest::keyClicks(actions.filterField(), "did not answer");
    ASSERT_GT(actions.model()->rowCount(), 0);
    EXPECT_EQ(openDetailsByKeyboard(actions.table(), 0, &window).last(), "Errors");
    actions.filterField()->clear();
    EXPECT_EQ(actions.model()->rowCount(), count);

    // The log directory: one the service refuses, then a good one.
    const auto changeDirectory = [&](const QString& path) {
        click(actions.pencil());
        auto* pathDialog = last<screens::logs::LogPathDialog>(&window);
        ASSERT_NE(pathDialog, nullptr);
        // Selecting the present path makes the typed text replace it instead of being inserted
        // into it.
        pathDialog->field()->selectAll();
        QTest::keyClicks(pathDialog->field(), path);
        QTest::keyClick(pathDialog->field(), Qt::Key_Return);
    };
    const QString before = actions.controller().logPath();
    changeDirectory("not/absolute");
    ASSERT_TRUE(waitUntil([&] { return alert().startsWith("Failed to update: "); }, 20s));
    // A refused path must leave the one in use as it was.
    EXPECT_EQ(actions.controller().logPath(), before);
    QTemporaryDir target;
    // QTemporaryDir creates its own directory but not "audit" inside it, so the service is given a
    // path that does not exist yet.
    changeDirectory(target.filePath("audit"));
    ASSERT_TRUE(waitUntil(
        [&] { return alert() == "Log path updated to: " + target.filePath("audit"); }, 20s));
    ASSERT_TRUE(waitUntil([&] { return !actions.controller().loading(); }, 30s));
    // The log takes its entries along when it moves, so the reloaded table is as long as before.
    EXPECT_EQ(actions.model()->rowCount(), count);

    // The traffic tab: the last seven days, then a custom range.
    QTabBar* tabs = dialog->tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(dialog->selectedTab(), 1);
    auto& traffic = *dialog->traffic();
    ASSERT_TRUE(waitUntil([&] { return !traffic.controller().loading(); }, 30s));
    // A closed combo box steps to its next entry on the Down key and emits activated(), so the
    // period changes as by a user's hand without opening the list.
    traffic.periodMenu()->setFocus();
    QTest::keyClick(traffic.periodMenu(), Qt::Key_Down);  // Last 7 Days
    drainEvents();
    ASSERT_EQ(traffic.periodMenu()->currentText(), "Last 7 Days");
    ASSERT_TRUE(waitUntil([&] { return !traffic.controller().loading(); }, 30s));
    ASSERT_EQ(traffic.body(), traffic.table());
    EXPECT_EQ(traffic.chart()->barCount(), 7);
    const int weekRows = traffic.table()->model()->rowCount();
    EXPECT_GT(weekRows, 20);

    traffic.periodMenu()->setCurrentIndex(6);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user, so
    // the signal is sent by hand; the custom range dialog is expected in answer.
    emit traffic.periodMenu()->activated(6);
    auto* range = last<screens::logs::CustomDateRangeDialog>(&window);
    ASSERT_NE(range, nullptr);
    click(range->startRow());
    // With the pinned clock read in UTC, 16 June less three days is 13 June. From that midnight up
    // to the pinned 10:17 the range touches 13, 14, 15 and 16 June, hence four bars further down.
    const QDate startDay = LogsSuite::now().date().addDays(-3);
    range->calendar()->setSelectedDate(startDay);
    // Return on the view inside the calendar confirms the selected day as a user would; page 2,
    // with the time, has to follow.
    QTest::keyClick(range->calendar()->findChild<QAbstractItemView*>(), Qt::Key_Return);
    ASSERT_EQ(range->page(), 2);
    range->timeEdit()->setTime(QTime(0, 0));
    components::DVButton* ok = nullptr;
    // The button is found by its label. The loop runs to the end, so the last match would win, and
    // without a match the pointer stays null for the ASSERT.
    for (auto* button : range->findChildren<components::DVButton*>()) {
        ok = button->label() == "OK" ? button : ok;
    }
    ASSERT_NE(ok, nullptr);
    click(ok);
    EXPECT_EQ(range->start(), QDateTime(startDay, QTime(0, 0)));
    click(range->applyButton());
    ASSERT_TRUE(waitUntil([&] { return !traffic.controller().loading(); }, 30s));
    drainEvents();
    EXPECT_TRUE(traffic.customTag()->isVisible());
    // Over three days and a part: a bar a day.
    EXPECT_EQ(traffic.chart()->barCount(), 4);
    // The custom range lies within the last seven days, so it must show some rows but fewer than
    // the week did.
    const int customRows = traffic.table()->model()->rowCount();
    ASSERT_GT(customRows, 0);
    EXPECT_LT(customRows, weekRows);

    // Export CSV through the file dialog, and read the file back.
    QTemporaryDir out;
    const QString file = out.filePath("traffic.csv");
    bool picked = false;
    // The timer is armed before the click, because the modal file dialog has to be answered from
    // the event loop while it is open. An ASSERT in the lambda leaves just the lambda, so `picked`
    // records that it ran to its end.
    QTimer::singleShot(500, [&] {
        auto* picker = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        auto* name = picker->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        name->setText(file);
        QTest::keyClick(name, Qt::Key_Return);
        picked = true;
    });
    click(traffic.exportButton());
    ASSERT_TRUE(waitUntil([&] { return picked && QFile::exists(file); }, 20s))
        << alert().toStdString();
    // A file can exist before its content is complete, so the message that ends the export is
    // awaited before reading.
    EXPECT_TRUE(waitUntil([&] { return alert() == "Exported to: " + file; }, 10s));
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // The piece after a final line break is empty and is skipped, which leaves the header and one
    // line a row: 12 rows give 13 lines.
    const QStringList lines = QString::fromUtf8(csv.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), customRows + 1);
    EXPECT_TRUE(lines[0].startsWith("Route UUID,Route ID,Public IP"));
    EXPECT_TRUE(
        lines[1].startsWith(QString::fromStdString(traffic.controller().rows()[0].routeUuid)));
}

}  // namespace drevik::test
