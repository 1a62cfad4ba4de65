#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sim/network/NodeNetwork.h"
#include "sim/network/NodePicker.h"
#include "sim/routes/SimRoute.h"

namespace drevik::sim {

struct RouteTiming {
    int routeDelayMs = 1000;
    int retryDelayMs = 2000;
    double chaosRatePerHour = 0;
};

// Runs the routes: every start picks nodes and goes PENDING_START → ROUTE_ACTIVE after the route
// delay; a stop goes PENDING_STOP → ROUTE_INACTIVE; a lost route goes RECONNECTING (with the kill
// switch RECONNECTING_WITH_KILLSW) and, with automatic retry, waits PENDING_RECONNECTION on a
// doubling backoff up to the maximum number of attempts before it gives up. Every change is
// reported through statusChanged, after the answer that caused it.
class RouteEngine : public QObject {
    Q_OBJECT
public:
    RouteEngine(const NodeNetwork& network, std::function<int()> maxAttempts, RouteTiming timing,
                QObject* parent = nullptr);
    ~RouteEngine() override;

    // The new route's id; nothing when no nodes satisfy the constraint.
    std::optional<int> start(RouteRequest request);
    // False for an unknown route. Stopping a stopped route changes nothing.
    bool stop(int id);
    void stopAll();
    enum class Restart { unknownRoute, notEnoughNodes, restarted };
    // A reconnect cycle with fresh nodes; a stopped route starts again when nodes satisfy its
    // constraint.
    Restart restart(int id);
    // Loses an active route; the next `failures` retries fail (-1: every one). The reason when
    // the route cannot be lost.
    std::optional<std::string> lose(int id, int failures);
    // Forgets the inactive routes; how many.
    int clearInactive();
    // Drops every route without a report (the service restarts).
    void forgetAll();

    const SimRoute* find(int id) const;
    std::vector<const SimRoute*> routes() const;
    // The route as get_route answers it.
    Json toJson(const SimRoute& route) const;
    // get_auto_reconnect_status
    Json reconnectStatus(const SimRoute& route) const;

    void setRouteDelay(int ms) { timing_.routeDelayMs = ms; }
    void setChaosRate(double perHour);
    const RouteTiming& timing() const { return timing_; }

signals:
    void statusChanged(int routeId, drevik::models::UserRouteStatus status);

private:
    SimRoute* findMutable(int id);
    void setStatus(SimRoute& route, models::UserRouteStatus status);
    void schedule(SimRoute& route, int ms, std::function<void()> next);
    void cancel(SimRoute& route);
    void becomeActive(SimRoute& route);
    void reconnectCycle(SimRoute& route);
    void waitForRetry(SimRoute& route, int attempt);
    void tryReconnect(SimRoute& route);
    void armChaos(SimRoute& route);
    bool repick(SimRoute& route);
    models::UserRouteStatus reconnectingStatus(const SimRoute& route) const;

    const NodeNetwork& network_;
    NodePicker picker_;
    std::function<int()> maxAttempts_;
    RouteTiming timing_;
    std::map<int, std::unique_ptr<SimRoute>> routes_;
    int nextId_ = 1;
    std::mt19937 random_;
};

}  // namespace drevik::sim
