#pragma once

#include "models/Json.h"

namespace drevik::link {

// The id of a route the service is starting; later route events and get_route use it.
struct RouteStartResponse {
    int routeId = -1;

    // "routeId" is required.
    static RouteStartResponse fromJson(const models::Json& json, const char* record);
    models::Json toJson() const;

    bool operator==(const RouteStartResponse&) const = default;
};

}  // namespace drevik::link
