/*
 * Keeps routes by their id and answers questions about their state. Most answers rest on
 * routeStopped, so they are computed from the stored statuses at each call and nothing has to be
 * kept in step. Queries that return a route hand out a copy, except find, whose pointer leads into
 * the table. checkConnection is the exception among the questions, as it can remove a route.
 */
#include "models/RouteTable.h"

#include <algorithm>

namespace drevik::models {

namespace {
// Only ROUTE_INACTIVE counts as stopped, so a route in any other status counts as active in the
// totals below.
bool routeStopped(const DrevikRoute& route) {
    return route.status == UserRouteStatus::ROUTE_INACTIVE;
}
}  // namespace

RouteTable RouteTable::of(const std::vector<DrevikRoute>& routes) {
    RouteTable table;
    for (const DrevikRoute& route : routes) {
        table.put(route);
    }
    return table;
}

void RouteTable::put(const DrevikRoute& route) {
    // A route with an id already in the table replaces the stored one.
    routes_.insertOrAssign(route.id, route);
}

bool RouteTable::remove(int routeId) {
    return routes_.erase(routeId);
}

void RouteTable::clear() {
    routes_ = {};
}

const DrevikRoute* RouteTable::find(int routeId) const {
    return routes_.find(routeId);
}

bool RouteTable::isAnyRouteActive() const {
    return std::any_of(begin(), end(),
                       [](const auto& entry) { return !routeStopped(entry.second); });
}

bool RouteTable::isAnyAnonymisationPlatformRouteActive() const {
    return std::any_of(begin(), end(), [](const auto& entry) {
        // Stricter than isAnyRouteActive: the status must be exactly ROUTE_ACTIVE, not merely
        // something other than inactive.
        return entry.second.status == UserRouteStatus::ROUTE_ACTIVE;
    });
}

bool RouteTable::isAnyServiceActive() const {
    return std::any_of(begin(), end(),
                       [](const auto& entry) { return entry.second.isServiceRoute(); });
}

std::optional<DrevikRoute> RouteTable::privacyRoute() const {
    // Takes the first match whether it is running or stopped; accessRoute is the one that prefers
    // a running route.
    const auto it = std::find_if(begin(), end(),
                                 [](const auto& entry) { return entry.second.isPrivacyRoute(); });
    return it == end() ? std::nullopt : std::optional(it->second);
}

std::optional<DrevikRoute> RouteTable::accessRoute() const {
    const DrevikRoute* stopped = nullptr;
    const DrevikRoute* running = nullptr;
    for (const auto& [id, route] : routes_) {
        // Later matches overwrite earlier ones, so the last running privacy route wins, and the
        // last stopped one is used only when none runs. With 1 stopped, 2 running and 3 stopped,
        // the result is 2.
        if (route.isPrivacyRoute()) {
            (routeStopped(route) ? stopped : running) = &route;
        }
    }
    const DrevikRoute* chosen = running ? running : stopped;
    return chosen ? std::optional(*chosen) : std::nullopt;
}

RouteTable::ServiceRoutes RouteTable::serviceRoutes() const {
    ServiceRoutes result;
    for (const auto& [id, route] : routes_) {
        // A route without service data has no id to be filed under and is left out; of two routes
        // for the same service the later one is kept.
        if (route.isServiceRoute() && route.service) {
            result.insertOrAssign(route.service->id, route);
        }
    }
    return result;
}

int RouteTable::totalActiveRoutes() const {
    return static_cast<int>(std::count_if(
        begin(), end(), [](const auto& entry) { return !routeStopped(entry.second); }));
}

bool RouteTable::areAllRoutesActive() const {
    // none_of is true for an empty range, hence the separate test that makes an empty table give
    // false.
    return !empty() && std::none_of(begin(), end(),
                                    [](const auto& entry) { return routeStopped(entry.second); });
}

// True only when the table has routes and none is stopped. Otherwise the first stopped route is
// dropped, one per call: with 1 running and 2 and 3 stopped, two calls return false and remove 2,
// then 3, and the third returns true. If every route was stopped, the table ends up empty and the
// answer stays false.
bool RouteTable::checkConnection() {
    if (empty()) {
        return false;
    }
    const auto it =
        std::find_if(begin(), end(), [](const auto& entry) { return routeStopped(entry.second); });
    if (it == end()) {
        return true;
    }
    const int id = it->first;
    routes_.erase(id);
    return false;
}

}  // namespace drevik::models
