// The audit-log screens against drevikd-sim holding a seeded month (10 000 actions, 5 000 traffic
// entries): from the request to the table drawn, beside the client's request to the decoded
// record of the same answer, in alternating rounds; and a new sort of the 10 000 action rows
// with the table drawn again. Goal: the screens within 2x of the decoded record.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench/logs/audit_log_bench [rounds]
#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "components/kit/KitTheme.h"
#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "providers/AppContext.h"
#include "runtime/DrevikPreferences.h"
#include "runtime/log/Logger.h"
#include "screens/logs/ActionLogsScreen.h"
#include "screens/logs/LogTable.h"
#include "screens/logs/TrafficLogsScreen.h"
#include "support/BenchSim.h"

using namespace drevik;

namespace {

// Takes its own copy, so sorting leaves the caller's samples in round order. An even count
// averages the two middle values: 3, 1, 2, 10 sorts to 1, 2, 3, 10 and gives 2.5. The samples must
// not be empty, since the even branch would then index before the start.
double median(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    const std::size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

// Checks the condition before each pass, so a condition that already holds costs no event
// processing. There is no deadline: the condition has to come true through events handled on this
// thread.
void runUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
}

// Runs the task to its end and returns the milliseconds it took.
template <typename Make>
double timed(Make make) {
    bool over = false;
    QElapsedTimer clock;
    clock.start();
    // The lambda captures nothing and gets both values as parameters, because parameters live in
    // the coroutine's frame while captures would die with the temporary closure at the first
    // suspension. Keeping `make` in the frame also keeps the captures of the caller's own
    // coroutine lambda alive until it ends.
    auto task = [](Make make, bool& over) -> QCoro::Task<void> {
        try {
            co_await make();
        } catch (const std::exception& error) {
            std::fprintf(stderr, "failed: %s\n", error.what());
        }
        // Reached after an exception too, so a failed request ends the wait below instead of
        // hanging it.
        over = true;
    }(make, over);
    runUntil([&] { return over; });
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

// Loads the screen's log and draws it; milliseconds from the request to the painted table.
template <typename Screen>
double loadAndDraw(Screen& screen, QWidget& host) {
    QElapsedTimer clock;
    clock.start();
    // The wait below relies on loading() being true by the time load() returns; otherwise it would
    // end at once and the time would cover only a repaint of the old rows.
    auto loading = screen.controller().load();
    runUntil([&] { return !screen.controller().loading(); });
    // Paints before returning, whereas update() would only queue the paint and leave it outside
    // the measured time.
    host.repaint();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // A missing argument means 7 rounds. Text that is not a number gives 0 from atoi and is raised
    // to 1, so every median has at least one sample.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    log::logger().output().setSink([](std::string_view) {});
    components::KitTheme::applyTo(application);
    runtime::DrevikPreferences::init([] { return QStringLiteral("en"); });

    bench::BenchSim sim;
    if (!sim.start({"--seed-history", "30,120"})) {
        std::fprintf(stderr, "drevikd-sim did not start\n");
        return 2;
    }
    link::RPCClient rpc(sim.rpcPath().toStdString());
    // Used here only to drive the event loop until the start has ended; the time is dropped.
    timed([&] { return rpc.start(); });
    i18n::LocaleSettings locale;
    providers::AppContext context(rpc, locale);

    QWidget host;
    auto* column = new QVBoxLayout(&host);
    auto* actions = new screens::logs::ActionLogsScreen(context);
    auto* traffic = new screens::logs::TrafficLogsScreen(context);
    // Adding a screen to the layout makes host its parent, so host deletes both. As host is
    // declared after context, the screens go before the context they were built on.
    column->addWidget(actions);
    column->addWidget(traffic);
    host.resize(1200, 1400);
    host.show();
    // Lets loads already under way finish, so that they do not overlap the change of period.
    runUntil([&] { return !actions->controller().loading() && !traffic->controller().loading(); });
    // A month: the seeded history's 5 000 traffic entries.
    auto month = traffic->controller().choosePeriod(exchange::TimePeriod::last30Days);
    runUntil([&] { return !traffic->controller().loading(); });
    // Read once the month has loaded, so the plain client request in every round asks for the same
    // bounds.
    const exchange::TimeRange range = traffic->controller().range();

    std::vector<double> actionScreen, actionRecord, trafficScreen, trafficRecord, sorts;
    std::size_t actionCount = 0;
    std::size_t trafficCount = 0;
    const exchange::ActionSortColumn columns[] = {
        exchange::ActionSortColumn::action, exchange::ActionSortColumn::user,
        exchange::ActionSortColumn::route, exchange::ActionSortColumn::timestamp};
    // Runs one pass more than asked: 7 rounds make 8 passes, of which pass 0 only warms up.
    for (int round = 0; round <= rounds; ++round) {
        const double recordA = timed(
            [&]() -> QCoro::Task<void> { actionCount = (co_await rpc.getActionLogs()).size(); });
        const double screenA = loadAndDraw(*actions, host);
        const double recordT = timed([&]() -> QCoro::Task<void> {
            trafficCount =
                (co_await rpc.getTrafficLogs(range.startMs, range.endMs)).routeEntries.size();
        });
        const double screenT = loadAndDraw(*traffic, host);
        QElapsedTimer clock;
        clock.start();
        // Neighbouring rounds never click the same column: rounds 0 to 3 take action, user, route
        // and timestamp, and round 4 starts again with action.
        actions->controller().clickSort(columns[round % 4]);
        host.repaint();
        const double sort = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (round > 0) {
            actionRecord.push_back(recordA);
            actionScreen.push_back(screenA);
            trafficRecord.push_back(recordT);
            trafficScreen.push_back(screenT);
            sorts.push_back(sort);
        }
    }
    // The ratio divides one median by the other; it is not the median of each round's own ratio.
    std::printf(
        "action log of %zu entries, median of %d rounds: request to table drawn %.1f ms | "
        "request to decoded record %.1f ms | ratio %.2fx (goal <= 2x)\n",
        actionCount, rounds, median(actionScreen), median(actionRecord),
        median(actionScreen) / median(actionRecord));
    std::printf(
        "traffic log of %zu entries (%zu runs), median of %d rounds: request to table and "
        "chart drawn %.1f ms | request to decoded record %.1f ms | ratio %.2fx "
        "(goal <= 2x)\n",
        trafficCount, traffic->controller().rows().size(), rounds, median(trafficScreen),
        median(trafficRecord), median(trafficScreen) / median(trafficRecord));
    // The worst time comes from the counted rounds only, as the warm-up sort was never stored.
    std::printf(
        "sorting %zu action rows by another column and drawing the table: median %.2f ms, "
        "worst %.2f ms\n",
        actions->controller().shown().size(), median(sorts),
        *std::max_element(sorts.begin(), sorts.end()));
    rpc.stop();
    return 0;
}
