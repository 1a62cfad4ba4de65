/*
 * Builds the bodies of the route requests. A request about an existing route sends its id under
 * the key its type chose. A start request is made by one of three factories, each filling one
 * optional part, and toJson picks the form by looking at which part is present.
 */
#include "link/api/RouteRequests.h"

#include <nlohmann/json.hpp>

#include "link/api/GeneralError.h"

namespace drevik::link {

using models::Json;

Json PRouteIdRequest::toJson() const {
    Json json = Json::object();
    json[key_] = routeId;
    return json;
}

PStartRouteRequest PStartRouteRequest::privacy(models::DrevikRouteConstraint constraint) {
    PStartRouteRequest request;
    request.routeConstraint = std::move(constraint);
    return request;
}

PStartRouteRequest PStartRouteRequest::tunnelWithConstraints(
    models::DrevikAnonymisationServiceConstraint settings) {
    PStartRouteRequest request;
    request.serviceConstraints = std::move(settings);
    return request;
}

PStartRouteRequest PStartRouteRequest::tunnelToService(models::DrevikTenantAccess service) {
    PStartRouteRequest request;
    request.service = std::move(service);
    return request;
}

Json PStartRouteRequest::toJson() const {
    Json json = Json::object();
    // The first part found wins: with both routeConstraint and service set, just the
    // routeConstraint is sent.
    if (routeConstraint) {
        json["mode"] = "privacy";
        json["routeConstraint"] = routeConstraint->toJson(false);
    } else if (serviceConstraints) {
        json["mode"] = "tunnel";
        json["serviceConstraints"] = serviceConstraints->toJson(false);
    } else if (service) {
        // Same mode as the branch above; the key beside it is what separates the two tunnel forms.
        json["mode"] = "tunnel";
        json["service"] = service->toJson();
    } else {
        // A default-constructed request that was never filled ends here.
        throw GeneralError("Invalid state");
    }
    return json;
}

}  // namespace drevik::link
