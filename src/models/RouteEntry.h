#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/Consumption.h"
#include "models/Json.h"
#include "models/VisitedService.h"

namespace drevik::models {

// One recorded stretch of one run of a route.
struct RouteEntry {
    std::string routeUuid;  // shared by the entries of one run
    int routeId = 0;
    std::string holonode;  // the public address the traffic had
    std::vector<VisitedService> visited;
    Consumption consumption;
    std::int64_t timestampStart = 0;
    std::int64_t timestampEnd = 0;

    static RouteEntry fromJson(const Json& json);
    // route_uuid, route_id, holonode, consumption, timestamp_start, timestamp_end, visited.
    Json toJson() const;
    bool operator==(const RouteEntry&) const = default;
};

}  // namespace drevik::models
