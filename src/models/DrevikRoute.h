#pragma once

#include <optional>
#include <string>

#include "models/DrevikTenantAccess.h"
#include "models/Json.h"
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

}  // namespace drevik::models
