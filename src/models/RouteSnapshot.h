#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/DrevikPlatformDestinationConstraints.h"
#include "models/DrevikRoute.h"
#include "models/DrevikRouteConstraint.h"
#include "models/Json.h"

namespace drevik::models {

// The copy of a rule that an action-log entry carries; unlike the stored records its keys are in
// snake case.
struct RouteSnapshot {
    // Any JSON value in its text form: 3 gives "3", an absent key "null".
    std::string id = "null";
    std::string name;
    std::string dataSource;
    std::string dataSourceFilter;
    std::optional<DrevikRouteConstraint> routeConstraint;
    std::optional<DrevikRoute> route;
    std::vector<DrevikPlatformDestinationConstraints> destinationFilters;
    std::string refreshPeriod = "Off";
    bool startOnBoot = false;

    static RouteSnapshot fromJson(const Json& json);
    // Keys in the order of the fields; route_constraint and route only when present,
    // destination_filters only when not empty.
    Json toJson() const;
    std::string toString() const;

    bool operator==(const RouteSnapshot&) const = default;
};

}  // namespace drevik::models
