#pragma once

#include <optional>

#include "models/DrevikConstraintBase.h"
#include "models/DrevikTenantAccess.h"

namespace drevik::models {

// The settings of one service in the services mode. The inherited route constraint is the
// service's privacy route; the tunnel constraint is the route to the service itself.
class DrevikAnonymisationServiceConstraint final : public DrevikConstraintBase {
public:
    DrevikTenantAccess service;  // "drevikServices", sent back as received
    std::optional<DrevikRouteConstraint> tunnelRouteConstraint;

    // "drevikServices" is required; the stored route is read whenever it holds one.
    static DrevikAnonymisationServiceConstraint fromJson(const Json& json);
    // The base, then drevikServices and tunnelRouteConstraint.
    Json toJson(bool encodeRoute = false) const override;

    bool operator==(const DrevikAnonymisationServiceConstraint&) const = default;
};

}  // namespace drevik::models
