#pragma once

// What the table benchmarks share: waiting on the event loop, running a task to its end, the
// figures' arithmetic, the targets' verdicts and the timing of one route event to its row drawn.

#include <QElapsedTimer>
#include <QImage>
#include <QObject>
#include <QRect>

#include <QCoro/QCoroTask>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "models/Json.h"

#include "runtime/Detached.h"
#include "support/BenchWait.h"

class QTableView;
class QWidget;

namespace drevik::providers {
class AppContext;
class GlobalProvider;
}  // namespace drevik::providers

namespace drevik::bench {

// The table benchmarks read their deadlines more often than the others.
template <typename Condition>
bool waitForEvents(Condition condition, std::chrono::milliseconds timeout) {
    return waitFor(condition, timeout, std::chrono::milliseconds(5));
}

// Runs a task to its end on this thread's event loop.
template <typename T>
bool finish(QCoro::Task<T> task,
            std::chrono::milliseconds timeout = std::chrono::milliseconds(60000)) {
    bool done = false;
    runtime::runDetached(
        [](QCoro::Task<T> inner, bool& flag) -> QCoro::Task<void> {
            co_await std::move(inner);
            flag = true;
        }(std::move(task), done),
        "benchmark step");
    return waitForEvents([&done] { return done; }, timeout);
}

double millis(const QElapsedTimer& clock);
// A picture to draw a window into, touched now as a shown window's backing store is: the first
// frame drawn into fresh memory would time the system handing out its pages.
QImage touchedFrame(QSize size);
double median(std::vector<double> values);

// An answer holding `held` as the service writes it, decoded as the client decodes it: the parse
// of the line and the records read from it. The median of a few; -1, said why, when it does not
// decode to as many records.
template <typename Answer, typename Records>
double decodeMillis(Records Answer::*records, const Records& held, const char* noun) {
    Answer answer;
    answer.*records = held;
    const std::string line = answer.toJson().dump();
    std::vector<double> runs;
    std::size_t decoded = 0;
    for (int i = 0; i < 9; ++i) {
        QElapsedTimer clock;
        clock.start();
        const Answer read = Answer::fromJson(models::Json::parse(line));
        runs.push_back(millis(clock));
        decoded = (read.*records).size();
    }
    if (decoded != held.size()) {
        std::fprintf(stderr, "the answer decoded to %zu %s, not %zu\n", decoded, noun, held.size());
        return -1;
    }
    return median(runs);
}

// Each target's verdict, printed after the figures; whether all were met.
class Targets {
public:
    void check(bool ok, const char* what);
    bool met() const { return met_; }

private:
    bool met_ = true;
};

// One route event to its row drawn, the median of a few.
struct RowEventFigures {
    // From the route's change to the window's first paint of the row's part of the table.
    double drawn = 0;
    // Of it: the row's data and controls updated, before any painting.
    double updated = 0;
    // The row's part of the window drawn again with QWidget::render, apart from the event: that
    // call first settles every widget of the window, so it grows with the whole table.
    double rendered = 0;
    // The most rows one event redrew.
    int redraws = 0;
};

// Changes the route's status back and forth in the route table and times each change to its row
// drawn by the window: the row is updated when `redraws` counts one more, and drawn when the
// window has painted the row's part of the table at `rowPosition` (the platform's idle wait
// before a paint is off, see main). False, with the reason on stderr, when a step times out.
bool timeRouteEvents(providers::GlobalProvider& global, int routeId,
                     const std::function<int()>& redraws, QTableView& rows, int rowPosition,
                     QWidget& host, RowEventFigures& figures);

// Stores `count` rules at the service, over a link of its own: before the client connects, as
// the service serves one client at a time.
bool storeRules(int count);

// The platform's rule table with the rules stored at the service, and the anonymisation
// services' table with the services the service publishes: each prints its figures and its
// targets' verdicts. False, with the reason on stderr, when a step times out.
bool benchRuleTable(providers::AppContext& context, int rules, Targets& targets);
bool benchServiceTable(providers::AppContext& context, int services, Targets& targets);

}  // namespace drevik::bench
