#pragma once

#include <optional>
#include <string>

#include "models/DrevikRoute.h"
#include "models/DrevikRouteConstraint.h"
#include "models/Json.h"

namespace drevik::models {

// The gateway mode's stored route: which data source it serves, through which nodes.
struct BrellocRouteConstraint {
    // Unlike the platform and services records, an absent constraint stays absent.
    std::optional<DrevikRouteConstraint> drevikRouteConstraint;
    std::optional<DrevikRoute> drevikRoute;
    std::string dataSource;
    bool isRoutertrafficEnabled = false;
    bool startOnBoot = false;

    // "isRoutertrafficEnabled" is required.
    static BrellocRouteConstraint fromJson(const Json& json);
    // drevikRouteConstraint, dataSource, isRoutertrafficEnabled, drevikRoute, startOnBoot; with
    // encodeRoute off an empty drevikRoute and startOnBoot false.
    Json toJson(bool encodeRoute = false) const;
    std::string toString() const;

    bool operator==(const BrellocRouteConstraint&) const = default;
};

}  // namespace drevik::models
