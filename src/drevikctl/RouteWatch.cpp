/*
 * Turns the client's route events into a status per route and a count of events, which coroutines
 * then wait on. The event handler updates both before it emits routeChanged, so a woken wait reads
 * the new state. Each wait tests the stored state before it sleeps, so events that came earlier
 * count too.
 */
#include "drevikctl/RouteWatch.h"

#include "drevikctl/SignalWait.h"
#include "link/RPCClient.h"
#include "link/core/ServiceEvents.h"

namespace drevik::ctl {

RouteWatch::RouteWatch(link::RPCClient& rpc, QObject* parent) : QObject(parent) {
    rpc.routeEvents().subscribe<RouteWatch>(
        this, [](RouteWatch& self, const link::UserRouteEventArgs& event) {
            self.statuses_[event.routeId] = event.status;
            ++self.events_;
            emit self.routeChanged();
        });
}

std::optional<models::UserRouteStatus> RouteWatch::lastStatus(int routeId) const {
    const auto found = statuses_.find(routeId);
    return found == statuses_.end() ? std::nullopt : std::optional(found->second);
}

QCoro::Task<std::optional<bool>> RouteWatch::waitForRoute(
    int routeId, std::optional<models::UserRouteStatus> known, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    // One deadline for the whole loop: events of other routes wake it too and must not restart the
    // timeout.
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        // An event of this route wins over `known`, which was read outside the watch.
        const std::optional<models::UserRouteStatus> status =
            lastStatus(routeId) ? lastStatus(routeId) : known;
        if (status == models::UserRouteStatus::ROUTE_ACTIVE) {
            co_return true;
        }
        if (status == models::UserRouteStatus::ROUTE_INACTIVE) {
            co_return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || !co_await nextEmission(this, &RouteWatch::routeChanged, left)) {
            co_return std::nullopt;
        }
    }
}

QCoro::Task<void> RouteWatch::waitForEventAfter(std::uint64_t seen) {
    while (events_ <= seen) {
        co_await nextEmission(this, &RouteWatch::routeChanged);
    }
}

}  // namespace drevik::ctl
