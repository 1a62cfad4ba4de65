#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/DrevikRoute.h"
#include "models/OrderedMap.h"

namespace drevik::models {

// The client's copy of the service's routes, by route id, in the order they were first put in.
class RouteTable {
public:
    using ServiceRoutes = OrderedMap<std::string, DrevikRoute>;

    // The routes as the service lists them, in its order.
    static RouteTable of(const std::vector<DrevikRoute>& routes);

    // Replaces the route under its id in place, or appends it.
    void put(const DrevikRoute& route);
    bool remove(int routeId);
    void clear();

    const DrevikRoute* find(int routeId) const;
    std::size_t size() const { return routes_.size(); }
    bool empty() const { return routes_.empty(); }
    auto begin() const { return routes_.begin(); }
    auto end() const { return routes_.end(); }

    // Some route is not ROUTE_INACTIVE.
    bool isAnyRouteActive() const;
    // Some route is ROUTE_ACTIVE.
    bool isAnyAnonymisationPlatformRouteActive() const;
    // The table holds a service route, whatever its status.
    bool isAnyServiceActive() const;
    bool hasPrivacyRoute() const { return privacyRoute().has_value(); }
    // The first privacy route, whatever its status.
    std::optional<DrevikRoute> privacyRoute() const;
    // The privacy route the access page follows: of those not ROUTE_INACTIVE the one put in
    // last; only when every privacy route is stopped, the last stopped one. The table keeps the
    // stopped routes the service still lists, ahead of any route started since, so the first
    // privacy route is often a stale one.
    std::optional<DrevikRoute> accessRoute() const;
    // The service routes that carry a service, by the service's id.
    ServiceRoutes serviceRoutes() const;
    int totalActiveRoutes() const;
    // False for an empty table; otherwise no route is ROUTE_INACTIVE.
    bool areAllRoutesActive() const;

    // The connection check after a route event: false for an empty table; otherwise the first
    // inactive route is dropped and the answer is false, or, when none is inactive, true. One
    // call drops at most one route.
    bool checkConnection();

private:
    OrderedMap<int, DrevikRoute> routes_;
};

}  // namespace drevik::models
