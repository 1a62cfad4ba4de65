#pragma once

#include <optional>
#include <string>

#include "models/DrevikTenantAccess.h"
#include "models/Json.h"
#include "models/NodeRole.h"
#include "models/RouteEnums.h"
#include "models/UserRouteStatus.h"

namespace drevik::models {

// A route as the service reports it.
struct DrevikRoute {
    int id = 0;
    std::optional<std::string> pu1;
    std::optional<std::string> pu2;
    std::optional<std::string> ps1;
    std::optional<std::string> ps2;
    std::optional<std::string> pr;
    UserRouteStatus status = UserRouteStatus::PENDING_START;
    std::optional<DrevikTenantAccess> service;
    DrevikMode mode = DrevikMode::privacy;

    // A route the service has just started, as it stands until its first event.
    static DrevikRoute pending(int id, DrevikMode mode);
    // "id" and "status" (exact name) are required; "mode" is compared ignoring case and falls
    // back to privacy.
    static DrevikRoute fromJson(const Json& json);
    // The mode goes out qualified ("DrevikMode.tunnel"), which reads back as privacy: a route is
    // written only into stored records, snapshots and logs, never into a request that acts on it.
    Json toJson() const;
    std::string toString() const;

    bool isPrivacyRoute() const;
    bool isServiceRoute() const;

    bool operator==(const DrevikRoute&) const = default;
};

// Reads an optional route value. An empty object, which is how records written without their
// route carry "no route", is no route.
std::optional<DrevikRoute> optionalRouteFromJson(const Json* value);

// The address a route uses for the position a role names (the slave is ps2, the master ps1).
inline const std::optional<std::string>& addressAt(const DrevikRoute& route, NodeRole role) {
    switch (role) {
        case NodeRole::pu1:
            return route.pu1;
        case NodeRole::pu2:
            return route.pu2;
        case NodeRole::slave:
            return route.ps2;
        case NodeRole::master:
            return route.ps1;
        case NodeRole::holo:
            return route.pr;
    }
    return route.pu1;
}

}  // namespace drevik::models
