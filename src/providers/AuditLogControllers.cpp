/*
 * Loads the traffic and action logs from the service, prepares them for display and announces each
 * step through changed. Both loads follow one path: advance the epoch, mark themselves as loading,
 * fetch, let runWork do the heavy part, then move the results into the fields. Nothing is stored
 * before the last wait is over, so a failure keeps the previous log. Later sorting and filtering
 * of the action log works on indices: order_ lists the entries as sorted, and shown_ holds those
 * of them that pass the filter.
 */
#include "providers/AuditLogControllers.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>
#include <exception>
#include <type_traits>

#include "link/Detached.h"
#include "link/RPCClient.h"
#include "link/core/LinkError.h"
#include "providers/AppContext.h"
#include "providers/WebAuthenticationProvider.h"

namespace drevik::providers {

namespace {

// Rethrows the stored exception to tell its type, so failure must not be null. LinkError is tried
// first, so that its userMessage is shown rather than a general text.
QString failureText(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const link::LinkError& error) {
        return QString::fromStdString(error.userMessage());
    } catch (const std::exception& error) {
        return QString::fromStdString(error.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

// Runs `work` on a worker thread when `large`, else at once; the caller awaits either way.
template <typename Work>
QCoro::Task<std::invoke_result_t<Work>> runWork(bool large, Work work) {
    if (!large) {
        co_return work();
    }
    // From here the work runs beside the caller's thread, so it must own what it reads. Both loads
    // hand over shared, moved or copied values and keep the controller's fields out of their
    // lambdas.
    co_return co_await QtConcurrent::run(std::move(work));
}

struct GroupedLog {
    std::vector<GroupedRouteEntry> rows;
    std::vector<TrafficBucket> buckets;
    double down = 0;
    double up = 0;
};

// The numbers in order are positions in entries, and keys are made from the same sequence, so
// sorting moves no log entry.
struct SortedLog {
    std::vector<models::ActionLog> entries;
    ActionLogKeys keys;
    std::vector<int> order;
};

}  // namespace

TrafficLogsController::TrafficLogsController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

QCoro::Task<void> TrafficLogsController::load() {
    // A newer load makes this one's answer stale.
    epoch_.advance();
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    loading_ = true;
    error_.reset();
    emit changed();
    // Worked out once and used for both the request and the buckets, so the two cover the same
    // span even if the answer is slow.
    const TimeRange range =
        trafficRange(period_, customStart_, customEnd_, QDateTime::currentDateTime());
    std::exception_ptr failure;
    try {
        models::TrafficLog log =
            co_await wanted(context_.rpc().getTrafficLogs(range.startMs, range.endMs));
        const bool large = log.routeEntries.size() >= kOffThreadEntries;
        // Shared with the lambda, so the entries stay alive for a worker even if this coroutine
        // ends before it does.
        auto shared = std::make_shared<models::TrafficLog>(std::move(log));
        GroupedLog grouped = co_await wanted(runWork(large, [shared, range] {
            const std::vector<models::RouteEntry>& entries = shared->routeEntries;
            GroupedLog result;
            result.rows = groupRouteEntries(entries);
            result.buckets = trafficBuckets(entries, range);
            for (const models::RouteEntry& entry : entries) {
                result.down += entry.consumption.downBytes;
                result.up += entry.consumption.upBytes;
            }
            return result;
        }));
        // The work has finished by now, so nothing else reads the shared log and it can be moved
        // out.
        log_ = std::move(*shared);
        rows_ = std::move(grouped.rows);
        buckets_ = std::move(grouped.buckets);
        totalDown_ = grouped.down;
        totalUp_ = grouped.up;
        range_ = range;
    } catch (const runtime::WorkAbandoned&) {
        // An abandoned load leaves without touching loading_ or error_, which by then describe the
        // newer load.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The previous log stays: the tool bar keeps its totals under the error.
        error_ = failureText(failure);
    }
    loading_ = false;
    emit changed();
}

QCoro::Task<void> TrafficLogsController::choosePeriod(TimePeriod period) {
    // Set before load, which reads the period when it computes the range.
    period_ = period;
    co_await load();
}

QCoro::Task<void> TrafficLogsController::chooseCustomRange(QDateTime start, QDateTime end) {
    period_ = TimePeriod::custom;
    customStart_ = std::move(start);
    customEnd_ = std::move(end);
    co_await load();
}

// Resets only the selection. It starts no load, so log_ and range_ keep what was last loaded.
void TrafficLogsController::cancelCustomRange() {
    period_ = TimePeriod::last24Hours;
    emit changed();
}

ActionLogsController::ActionLogsController(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

QString ActionLogsController::userText(const models::ActionLog& entry) const {
    return formatUser(entry.user, context_.webAuthentication().username());
}

QCoro::Task<void> ActionLogsController::load() {
    epoch_.advance();
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    loading_ = true;
    error_.reset();
    emit changed();
    std::exception_ptr failure;
    try {
        std::vector<models::ActionLog> entries = co_await wanted(context_.rpc().getActionLogs());
        // Taken before the lambda's capture moves entries away.
        const bool large = entries.size() >= kOffThreadEntries;
        SortedLog sorted = co_await wanted(runWork(
            large, [entries = std::move(entries), webUser = context_.webAuthentication().username(),
                    column = sortColumn_, ascending = ascending_]() mutable {
                SortedLog result;
                // The keys must be built before the next line moves entries out.
                result.keys = actionLogKeys(entries, webUser);
                result.entries = std::move(entries);
                result.order = sortActionLogs(result.keys, column, ascending);
                return result;
            }));
        entries_ = std::move(sorted.entries);
        keys_ = std::move(sorted.keys);
        order_ = std::move(sorted.order);
        // Uses filter_ as it is now, after the waits, so text typed during the load already
        // applies.
        shown_ = filterActionLogs(keys_, order_, filter_);
        countLevels();
    } catch (const runtime::WorkAbandoned&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        error_ = failureText(failure);
    }
    loading_ = false;
    emit changed();
}

// Path work takes its tickets from pathEpoch_, so a reload of the entries, which advances epoch_,
// does not make it stale.
QCoro::Task<void> ActionLogsController::loadPath() {
    const runtime::Epoch::Ticket wanted = pathEpoch_.ticket();
    try {
        logPath_ = QString::fromStdString(co_await wanted(context_.rpc().getActionLogFilePath()));
    } catch (const runtime::WorkAbandoned&) {
        throw;
    } catch (...) {
        // The tool bar keeps "No directory".
        co_return;
    }
    emit changed();
}

void ActionLogsController::countLevels() {
    errors_ = 0;
    warnings_ = 0;
    // Counts the shown rows, not the whole log: if the filter leaves five rows with two errors and
    // one warning, the results are 2 and 1.
    for (const int index : shown_) {
        const models::LogLevel level = entries_[static_cast<std::size_t>(index)].level;
        errors_ += level == models::LogLevel::error ? 1 : 0;
        warnings_ += level == models::LogLevel::warning ? 1 : 0;
    }
}

void ActionLogsController::sortAndFilter() {
    // The level counts stay as they are, because sorting changes the order of the rows and not the
    // filter.
    order_ = sortActionLogs(keys_, sortColumn_, ascending_);
    shown_ = filterActionLogs(keys_, order_, filter_);
    emit changed();
}

void ActionLogsController::clickSort(ActionSortColumn column) {
    if (column == sortColumn_) {
        ascending_ = !ascending_;
    } else {
        sortColumn_ = column;
        // A newly chosen column starts ascending, except the timestamp, which starts descending.
        // Clicking another column twice gives ascending, then descending; a click on the timestamp
        // after that gives descending again.
        ascending_ = column != ActionSortColumn::timestamp;
    }
    sortAndFilter();
}

void ActionLogsController::resetSort() {
    sortColumn_ = ActionSortColumn::timestamp;
    ascending_ = false;
    sortAndFilter();
}

void ActionLogsController::setFilter(const QString& filter) {
    if (filter == filter_) {
        return;
    }
    filter_ = filter;
    // order_ is still valid, as a filter does not affect sorting, so only the selection and its
    // counts are redone.
    shown_ = filterActionLogs(keys_, order_, filter_);
    countLevels();
    emit changed();
}

QCoro::Task<LogPathOutcome> ActionLogsController::changeLogPath(QString path) {
    const QString wantedPath = path.trimmed();
    // A blank or unchanged path sends nothing and returns the default outcome.
    if (wantedPath.isEmpty() || wantedPath == logPath_) {
        co_return LogPathOutcome{};
    }
    const runtime::Epoch::Ticket wanted = pathEpoch_.ticket();
    std::exception_ptr failure;
    try {
        co_await wanted(context_.rpc().setActionLogFilePath(wantedPath.toStdString()));
    } catch (const runtime::WorkAbandoned&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        co_return LogPathOutcome{LogPathOutcome::Kind::refused, failureText(failure)};
    }
    // Stored only after the service has accepted, so a refusal leaves the old path showing.
    logPath_ = wantedPath;
    emit changed();
    // Detached, so the caller gets its outcome without waiting for the entries; a failure of the
    // reload shows up in error_ instead.
    link::runDetached(load(), "action log reload");
    co_return LogPathOutcome{LogPathOutcome::Kind::updated, wantedPath};
}

}  // namespace drevik::providers
