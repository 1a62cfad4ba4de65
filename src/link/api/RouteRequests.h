#pragma once

// Requests that start, stop and report routes.

#include <optional>

#include "link/api/IProcedureRequest.h"
#include "link/api/RouteResponses.h"
#include "models/DrevikAnonymisationServiceConstraint.h"
#include "models/DrevikRouteConstraint.h"
#include "models/DrevikTenantAccess.h"

namespace drevik::link {

struct PGetAllRoutesRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_all_routes;
    using Answer = PGetAllRoutesResponse;
    PGetAllRoutesRequest() : PEmptyRequest(kName) {}
};
struct PClearInactiveRoutesRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::clear_inactive_routes;
    using Answer = PClearInactiveRoutesResponse;
    PClearInactiveRoutesRequest() : PEmptyRequest(kName) {}
};

// A request that names one route; `key` is how its body spells the route's id.
class PRouteIdRequest : public IProcedureRequest {
public:
    int routeId;
    RPCProcedureName name() const final { return name_; }
    models::Json toJson() const final;

protected:
    PRouteIdRequest(RPCProcedureName name, const char* key, int routeId)
        : routeId(routeId), name_(name), key_(key) {}

private:
    RPCProcedureName name_;
    const char* key_;
};

struct PGetRouteRequest final : PRouteIdRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_route;
    using Answer = PGetRouteResponse;
    explicit PGetRouteRequest(int routeId) : PRouteIdRequest(kName, "routeId", routeId) {}
};
struct PStopRouteRequest final : PRouteIdRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_route_stop;
    using Answer = PStopRouteResponse;
    explicit PStopRouteRequest(int routeId) : PRouteIdRequest(kName, "routeId", routeId) {}
};
// "routeID", with the capital ID the service expects here.
struct PRestartRouteRequest final : PRouteIdRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::restart_route;
    using Answer = PRestartRouteResponse;
    explicit PRestartRouteRequest(int routeId) : PRouteIdRequest(kName, "routeID", routeId) {}
};
struct PRestartServiceRouteRequest final : PRouteIdRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::restart_service_route;
    using Answer = PRestartServiceRouteResponse;
    explicit PRestartServiceRouteRequest(int routeId)
        : PRouteIdRequest(kName, "routeID", routeId) {}
};
struct PGetAutoReconnectStatusRequest final : PRouteIdRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_auto_reconnect_status;
    using Answer = PGetAutoReconnectStatusResponse;
    explicit PGetAutoReconnectStatusRequest(int routeId)
        : PRouteIdRequest(kName, "routeId", routeId) {}
};

// do_route_start in one of three forms, by what it carries: a privacy route from its
// constraints, a tunnel route from a service's settings, or a tunnel route to a service.
struct PStartRouteRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_route_start;
    using Answer = PStartRouteResponse;
    std::optional<models::DrevikRouteConstraint> routeConstraint;
    std::optional<models::DrevikAnonymisationServiceConstraint> serviceConstraints;
    std::optional<models::DrevikTenantAccess> service;

    static PStartRouteRequest privacy(models::DrevikRouteConstraint constraint);
    static PStartRouteRequest tunnelWithConstraints(
        models::DrevikAnonymisationServiceConstraint settings);
    static PStartRouteRequest tunnelToService(models::DrevikTenantAccess service);

    RPCProcedureName name() const override { return kName; }
    // "mode" and the one part it carries; GeneralError "Invalid state" when it carries none.
    models::Json toJson() const override;
};

}  // namespace drevik::link
