/*
 * Ties each route request to the procedure it calls and to the type of its answer: kName and
 * Answer belong to the type, so generic code can use them without an object. Requests without
 * arguments hand kName to PEmptyRequest, while those with arguments return it from name() and
 * build their body in toJson. Constraints and rules are taken by value and moved into public
 * members, which toJson reads when it is called, so a change made before that call reaches the
 * body.
 */
#pragma once

// Requests that read and store the route settings of the modes, and start a platform rule.

#include <optional>
#include <string>

#include "link/api/IProcedureRequest.h"
#include "link/api/StoredRouteResponses.h"
#include "models/BrellocRouteConstraint.h"
#include "models/DrevikAnonymisationServiceConstraint.h"
#include "models/DrevikPlatformRouteConstraint.h"
#include "models/DrevikRouteConstraint.h"
#include "models/RouteEnums.h"

namespace drevik::link {

// Needs no arguments, since the answer holds at most one access route.
struct PGetAccessRouteRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_access_route_constraint;
    using Answer = PGetAccessRouteResponse;
    // kName is static constexpr, so it can be passed to the base constructor before this object is
    // built.
    PGetAccessRouteRequest() : PEmptyRequest(kName) {}
};
// The answer maps int keys to rules; the modify and delete requests below address a rule by an int
// key too.
struct PGetPlatformRoutesRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_platform_route_constraint;
    using Answer = PGetPlatformRoutesResponse;
    PGetPlatformRoutesRequest() : PEmptyRequest(kName) {}
};
// The answer is keyed by string, like the key of PSetAPServiceRoutesRequest.
struct PGetAPServiceRoutesRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_ap_service_route_constraint;
    using Answer = PGetAPServiceRoutesResponse;
    PGetAPServiceRoutesRequest() : PEmptyRequest(kName) {}
};
// The answer holds at most one constraint, and PSetBrellocRoutesRequest accordingly has no key.
struct PGetBrellocRoutesRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_brelloc_route_constraint;
    using Answer = PGetBrellocRoutesResponse;
    PGetBrellocRoutesRequest() : PEmptyRequest(kName) {}
};

// "routeConstraint" (with its start-on-boot flag, or null) and "command".
struct PSetAccessRouteRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_set_access_route_constraint;
    using Answer = PSetAccessRouteResponse;
    // Has no initialiser of its own; the constructor demands a value, so a request cannot be built
    // with the command unset.
    models::SetPlatformConstraintCommand command;
    // Empty is a valid state: the field is then sent as null, not left out.
    std::optional<models::DrevikRouteConstraint> routeConstraint;
    // In the initialiser list the name in parentheses is the parameter and the name before it is
    // the member, so std::move takes from the parameter.
    PSetAccessRouteRequest(models::SetPlatformConstraintCommand command,
                           std::optional<models::DrevikRouteConstraint> routeConstraint)
        : command(command), routeConstraint(std::move(routeConstraint)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// do_set_platform_route_constraint: a rule stored or removed under its key.
struct PSetPlatformRoutesRequest : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_set_platform_route_constraint;
    using Answer = PSetPlatformRoutesResponse;
    int key;
    // Being final, it sends both derived requests to the same procedure; they differ only in the
    // body, where "command" tells them apart.
    RPCProcedureName name() const final { return kName; }

protected:
    // Protected, so that a request is created only through a derived type, which supplies toJson
    // and with it the command.
    explicit PSetPlatformRoutesRequest(int key) : key(key) {}
};

// "key", "platformrouteConstraint" (the rule with its route; the key is spelt with a small r)
// and "command" "modify".
struct ModifyPlatformRouteRequest final : PSetPlatformRoutesRequest {
    models::DrevikPlatformRouteConstraint rule;
    ModifyPlatformRouteRequest(int key, models::DrevikPlatformRouteConstraint rule)
        : PSetPlatformRoutesRequest(key), rule(std::move(rule)) {}
    models::Json toJson() const override;
};

// "key" and "command" "delete".
struct DeletePlatformRouteRequest final : PSetPlatformRoutesRequest {
    // explicit keeps a bare int from turning into a delete request by implicit conversion.
    explicit DeletePlatformRouteRequest(int key) : PSetPlatformRoutesRequest(key) {}
    models::Json toJson() const override;
};

// Starts a platform rule's route: "multiRouteConstraints", the rule without its route.
struct PStartUserRouteInfoFromConfigRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_set_user_route_from_config;
    using Answer = PStartUserRouteInfoFromConfigResponse;
    // The body holds this rule itself, with no separate "key" field beside it.
    models::DrevikPlatformRouteConstraint rule;
    explicit PStartUserRouteInfoFromConfigRequest(models::DrevikPlatformRouteConstraint rule)
        : rule(std::move(rule)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "apServiceRouteConstraint" (with its route, or null), "key" (or null) and "command".
struct PSetAPServiceRoutesRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_set_ap_service_route_constraint;
    using Answer = PSetAPServiceRoutesResponse;
    models::SetPlatformConstraintCommand command;
    std::optional<models::DrevikAnonymisationServiceConstraint> constraint;
    // Independent of constraint: with only the key set, to "a" for example, the body has "key":
    // "a" and a null "apServiceRouteConstraint".
    std::optional<std::string> key;
    PSetAPServiceRoutesRequest(
        models::SetPlatformConstraintCommand command,
        std::optional<models::DrevikAnonymisationServiceConstraint> constraint,
        std::optional<std::string> key)
        : command(command), constraint(std::move(constraint)), key(std::move(key)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "brellocRouteConstraint" (with its route, or null) and "command", always "add".
struct PSetBrellocRoutesRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_set_brelloc_route_constraint;
    using Answer = PSetBrellocRoutesResponse;
    // When empty, the constraint field is null while the command still reads "add".
    std::optional<models::BrellocRouteConstraint> constraint;
    explicit PSetBrellocRoutesRequest(std::optional<models::BrellocRouteConstraint> constraint)
        : constraint(std::move(constraint)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

}  // namespace drevik::link
