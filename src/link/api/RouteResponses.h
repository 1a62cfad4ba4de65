/*
 * Holds the typed answers to the route procedures. Those that carry data decode it in fromJson and
 * write it back in toJson; the ones declared through DREVIK_NOTHING_RESPONSE add no fields here.
 */
#pragma once

// Answers about routes.

#include <optional>
#include <vector>

#include "link/api/IProcedureResponse.h"
#include "link/api/RouteStartResponse.h"
#include "models/AutoReconnectStatus.h"
#include "models/DrevikRoute.h"

namespace drevik::link {

DREVIK_NOTHING_RESPONSE(PStopRouteResponse);
DREVIK_NOTHING_RESPONSE(PRestartRouteResponse);
DREVIK_NOTHING_RESPONSE(PRestartServiceRouteResponse);
DREVIK_NOTHING_RESPONSE(PClearInactiveRoutesResponse);
DREVIK_NOTHING_RESPONSE(PClearTunnelRouteConstraintResponse);
DREVIK_NOTHING_RESPONSE(PStopVPNTunnelResponse);

// The "routes" list is required, so no routes at all is expressed by an empty list and not by
// leaving the key out.
struct PGetAllRoutesResponse final : IProcedureResponse {
    std::vector<models::DrevikRoute> routes;
    static PGetAllRoutesResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// No route when the service knows none by that id.
struct PGetRouteResponse final : IProcedureResponse {
    // Check it before use; decoding succeeds even when it stays empty.
    std::optional<models::DrevikRoute> route;
    static PGetRouteResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

struct PStartRouteResponse final : IProcedureResponse {
    // The wrapped record is written without a key of its own, so its fields form the whole body.
    RouteStartResponse response;
    static PStartRouteResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// The body is the status.
struct PGetAutoReconnectStatusResponse final : IProcedureResponse {
    models::AutoReconnectStatus status;
    static PGetAutoReconnectStatusResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

}  // namespace drevik::link
