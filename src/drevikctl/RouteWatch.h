#pragma once

#include <QObject>

#include <QCoro/QCoroTask>
#include <chrono>
#include <map>
#include <optional>

#include "models/UserRouteStatus.h"

namespace drevik::link {
class RPCClient;
}

namespace drevik::ctl {

// The route events of one link, kept per route, so a wait begun after an event still sees it.
class RouteWatch : public QObject {
    Q_OBJECT
public:
    // Follows the client's route events from now on while it lives.
    explicit RouteWatch(link::RPCClient& rpc, QObject* parent = nullptr);

    std::optional<models::UserRouteStatus> lastStatus(int routeId) const;
    // How many events came so far.
    std::uint64_t eventCount() const { return events_; }

    // Waits until the route carries traffic (true) or stops (false); nullopt when the time ran
    // out first. `known` is what the service said before the watch began.
    QCoro::Task<std::optional<bool>> waitForRoute(int routeId,
                                                  std::optional<models::UserRouteStatus> known,
                                                  std::chrono::milliseconds timeout);
    // Waits until more than `seen` events have come.
    QCoro::Task<void> waitForEventAfter(std::uint64_t seen);

signals:
    void routeChanged();

private:
    std::map<int, models::UserRouteStatus> statuses_;
    std::uint64_t events_ = 0;
};

}  // namespace drevik::ctl
