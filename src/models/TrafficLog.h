#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/Json.h"
#include "models/RouteEntry.h"

namespace drevik::models {

// The traffic of one requested period, with the recorded runs in the service's order.
// Timestamps are whole milliseconds since 1970-01-01 UTC.
struct TrafficLog {
    std::int64_t timestampStart = 0;
    std::int64_t timestampEnd = 0;
    std::vector<RouteEntry> routeEntries;

    static TrafficLog fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const TrafficLog&) const = default;
};

}  // namespace drevik::models
