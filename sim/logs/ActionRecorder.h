#pragma once

#include <map>
#include <set>
#include <string>

#include "models/UserRouteStatus.h"
#include "sim/SimReply.h"
#include "sim/routes/SimRoute.h"

namespace drevik::sim {

class ActionLogStore;
class RouteEngine;
class StateStore;
class PlatformSession;
class DemoAccounts;
class OrganisationServices;
class SimClock;

// Writes the action log: what happened to the user's routes (started, connected, stopped,
// reconnecting, refreshed, failed) and to their stored settings (created, edited with the old and
// new value of each changed field, deleted), with the route's settings at that moment, who was
// signed in and the mode.
class ActionRecorder {
public:
    ActionRecorder(ActionLogStore& store, const RouteEngine& routes, const StateStore& state,
                   const PlatformSession& session, const DemoAccounts& accounts,
                   const OrganisationServices& services, const SimClock& clock);

    void routeChanged(int routeId, models::UserRouteStatus status);
    // The next reconnection of the route is a refresh the user asked for.
    void refreshing(int routeId) { refreshing_.insert(routeId); }
    void startFailed(const RouteRequest& request, const std::string& error);
    // A stored setting of a mode changed: `section` is the state key ("platformRules",
    // "serviceConstraints", "accessRouteConstraint", "brellocConstraint"); a null `before` is a
    // creation, a null `after` a deletion.
    void settingsChanged(const std::string& section, const std::string& key, const Json& before,
                         const Json& after);

private:
    void write(const char* action, const char* level, const char* status, Json snapshot,
               bool services, Json extra = Json::object());
    Json snapshot(const std::string& origin, const Json& route) const;
    Json snapshotOfSettings(const std::string& section, const std::string& key, const Json& record,
                            const Json& route) const;
    std::string user() const;

    ActionLogStore& store_;
    const RouteEngine& routes_;
    const StateStore& state_;
    const PlatformSession& session_;
    const DemoAccounts& accounts_;
    const OrganisationServices& services_;
    const SimClock& clock_;
    std::map<int, models::UserRouteStatus> last_;
    std::set<int> refreshing_;
};

}  // namespace drevik::sim
