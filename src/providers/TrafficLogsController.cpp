/*
 * Loads the traffic log of a chosen period and prepares the grouped rows, chart buckets and totals
 * shown with it. The choosing methods store the period first and then run load(), which works out
 * the time range from it. Views hear of a load twice through changed(): when it starts and when it
 * ends.
 */
#include "providers/TrafficLogsController.h"

#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "providers/AppContext.h"
#include "providers/AppTimings.h"
#include "providers/WebAuthenticationProvider.h"
#include "runtime/Detached.h"

namespace drevik::providers {

namespace {

// Carries all derived values back from the work function in one piece, so the members are written
// only after the work is done.
struct GroupedLog {
    std::vector<exchange::GroupedRouteEntry> rows;
    std::vector<exchange::TrafficBucket> buckets;
    double down = 0;
    double up = 0;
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
    const exchange::TimeRange range =
        exchange::trafficRange(period_, customStart_, customEnd_, context_.timings().now());
    std::exception_ptr failure;
    try {
        models::TrafficLog log =
            co_await wanted(context_.rpc().getTrafficLogs(range.startMs, range.endMs));
        const bool large = log.routeEntries.size() >= kOffThreadEntries;
        // The work function holds its own share of the log, which therefore lives as long as the
        // work does, even if this coroutine ends earlier.
        auto shared = std::make_shared<models::TrafficLog>(std::move(log));
        GroupedLog grouped = co_await wanted(runAuditLogWork(large, [shared, range] {
            const std::vector<models::RouteEntry>& entries = shared->routeEntries;
            GroupedLog result;
            result.rows = exchange::groupRouteEntries(entries);
            result.buckets = exchange::trafficBuckets(entries, range);
            for (const models::RouteEntry& entry : entries) {
                result.down += entry.consumption.downBytes;
                result.up += entry.consumption.upBytes;
            }
            return result;
        }));
        // The work has finished, so the log can be moved out of the shared object. No wait lies
        // between these assignments: rows, buckets, totals and range always belong to the same
        // log.
        log_ = std::move(*shared);
        rows_ = std::move(grouped.rows);
        buckets_ = std::move(grouped.buckets);
        totalDown_ = grouped.down;
        totalUp_ = grouped.up;
        range_ = range;
    } catch (const runtime::WorkAbandoned&) {
        // An abandoned load passes straight through and leaves loading_ and error_ alone; the
        // handler below would otherwise show it as an error.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The previous log stays: the tool bar keeps its totals under the error.
        error_ = auditLogFailureText(context_.locale().translations(), failure);
    }
    loading_ = false;
    emit changed();
}

QCoro::Task<void> TrafficLogsController::choosePeriod(exchange::TimePeriod period) {
    period_ = period;
    co_await load();
}

QCoro::Task<void> TrafficLogsController::chooseCustomRange(QDateTime start, QDateTime end) {
    period_ = exchange::TimePeriod::custom;
    customStart_ = std::move(start);
    customEnd_ = std::move(end);
    co_await load();
}

void TrafficLogsController::cancelCustomRange() {
    // Only the menu's choice changes here. range_ still describes the log on screen, so the two
    // can differ until the next load.
    period_ = exchange::TimePeriod::last24Hours;
    emit changed();
}

}  // namespace drevik::providers
