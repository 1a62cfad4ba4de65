/*
 * Walks the audit-log dialog through its states at each review size and saves a picture of the
 * window at every stop. Nothing here judges the pictures; the waits just make sure that data has
 * arrived before one is taken. The sizes share one shell and one seeded log, so each round has to
 * close its dialogs before the next begins.
 */
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <chrono>

#include "LogsFixture.h"
#include "components/kit/DVButton.h"
#include "screens/logs/ActionLogsScreen.h"
#include "screens/logs/ActionTableModel.h"
#include "screens/logs/AuditLogDialog.h"
#include "screens/logs/CustomDateRangeDialog.h"
#include "screens/logs/LogDetailsDialog.h"
#include "screens/logs/TrafficLogsScreen.h"
#include "support/AwaitTask.h"
#include "support/ReviewPictures.h"

namespace drevik::test {

using namespace std::chrono_literals;

class LogsShots : public LogsSuite {
protected:
    void shoot(const QString& name, QSize size) {
        // Layouts settle and the chart finishes its first drawing; only the pictures need it.
        QTest::qWait(300);
        saveReviewPicture(shell().window.grab().toImage(), reviewPictureDirectory("logs"), name,
                          size);
    }
};

TEST_F(LogsShots, BothTabsDetailsAndTheCustomRange) {
    // Old pictures go first, so that what lies in the directory afterwards comes from this run.
    clearReviewPictures(reviewPictureDirectory("logs"));
    useSeededActionLog();
    for (const QSize& size : kReviewSizes) {
        auto& dialog = openDialog(size);
        auto& actions = *dialog.actions();
        ASSERT_TRUE(waitUntil([&] { return !actions.controller().loading(); }, 30s));
        shoot("actions", size);

        // An entry with changes, then one with an error.
        for (const auto& [name, wanted] :
             {std::pair{"details_changes", models::LogAction::routeEdited},
              std::pair{"details_error", models::LogAction::routeFailed}}) {
            // The same row number serves shownEntry() and openDetails(), so the scan follows the
            // table as shown. It stops at the first match, which opens a single dialog.
            for (int row = 0; row < actions.model()->rowCount(); ++row) {
                if (actions.controller().shownEntry(row).action == wanted) {
                    actions.openDetails(row);
                    break;
                }
            }
            shoot(name, size);
            auto* details = shell().window.findChildren<screens::logs::LogDetailsDialog*>().last();
            // The changes and the error sit at the end.
            QScrollBar* bar = details->findChild<QScrollArea*>()->verticalScrollBar();
            bar->setValue(bar->maximum());
            shoot(QString::fromLatin1(name) + "_end", size);
            click(details->closeButton());
            drainEvents();
        }

        dialog.selectTab(1);
        auto& traffic = *dialog.traffic();
        // The controller's call can be awaited, so the week is loaded before the picture is taken.
        await(traffic.controller().choosePeriod(exchange::TimePeriod::last7Days), 30s);
        drainEvents();
        shoot("traffic", size);

        // This goes through the screen and not the controller, because the screen is what opens
        // the range dialog.
        traffic.choosePeriod(exchange::TimePeriod::custom);
        drainEvents();
        shoot("custom_range", size);
        auto* range = shell().window.findChildren<screens::logs::CustomDateRangeDialog*>().last();
        range->pickStart();
        shoot("custom_range_day", size);
        // The day picker is left first and the dialog cancelled after it; the next picture shows
        // what the traffic tab looks like when no range was applied.
        range->cancelPicker();
        click(range->cancelButton());
        drainEvents();
        shoot("traffic_after_cancel", size);
        // Close the dialog before the next size.
        QTest::keyClick(&shell().window, Qt::Key_Escape);
        drainEvents();
    }
}

}  // namespace drevik::test
