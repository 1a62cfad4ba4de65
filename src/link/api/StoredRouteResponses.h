#pragma once

// Answers about the stored route settings of the modes.

#include <optional>
#include <string>

#include "link/api/IProcedureResponse.h"
#include "link/api/RouteStartResponse.h"
#include "models/BrellocRouteConstraint.h"
#include "models/DrevikAnonymisationServiceConstraint.h"
#include "models/DrevikPlatformRouteConstraint.h"
#include "models/DrevikRouteConstraint.h"
#include "models/OrderedMap.h"

namespace drevik::link {

DREVIK_NOTHING_RESPONSE(PSetAccessRouteResponse);
DREVIK_NOTHING_RESPONSE(PSetPlatformRoutesResponse);
DREVIK_NOTHING_RESPONSE(PSetAPServiceRoutesResponse);
DREVIK_NOTHING_RESPONSE(PSetBrellocRoutesResponse);

// None when no access route is stored.
struct PGetAccessRouteResponse final : IProcedureResponse {
    std::optional<models::DrevikRouteConstraint> routeConstraint;
    static PGetAccessRouteResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// The stored rules by number, in the order the service sent them; each read with its route.
struct PGetPlatformRoutesResponse final : IProcedureResponse {
    models::OrderedMap<int, models::DrevikPlatformRouteConstraint> platformRouteConstraint;
    static PGetPlatformRoutesResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

struct PStartUserRouteInfoFromConfigResponse final : IProcedureResponse {
    RouteStartResponse response;
    static PStartUserRouteInfoFromConfigResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// The stored settings of the services mode by service id.
struct PGetAPServiceRoutesResponse final : IProcedureResponse {
    models::OrderedMap<std::string, models::DrevikAnonymisationServiceConstraint>
        apServiceRouteConstraint;
    static PGetAPServiceRoutesResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// None when the gateway has no stored route.
struct PGetBrellocRoutesResponse final : IProcedureResponse {
    std::optional<models::BrellocRouteConstraint> brellocRouteConstraint;
    static PGetBrellocRoutesResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

}  // namespace drevik::link
