/*
 * Converts the settings of one service between the stored record and an object, adding the service
 * and its tunnel constraint to what the base class reads and writes.
 */
#include "models/DrevikAnonymisationServiceConstraint.h"

#include "models/JsonFields.h"

namespace drevik::models {

DrevikAnonymisationServiceConstraint DrevikAnonymisationServiceConstraint::fromJson(
    const Json& json) {
    const JsonFields fields(json, "DrevikAnonymisationServiceConstraint");
    DrevikAnonymisationServiceConstraint settings;
    settings.service = DrevikTenantAccess::fromJson(fields.requiredObject("drevikServices"));
    settings.readBase(fields);
    const Json* tunnel = fields.optionalObject("tunnelRouteConstraint");
    // After fromJson the optional holds a value even when the key was absent, so toJson writes
    // null only for an object that was built without one.
    settings.tunnelRouteConstraint =
        tunnel ? DrevikRouteConstraint::fromJson(*tunnel) : DrevikRouteConstraint{};
    // Needed because readBase leaves the route out.
    settings.route = optionalRouteFromJson(fields.find("Route"));
    return settings;
}

Json DrevikAnonymisationServiceConstraint::toJson(bool encodeRoute) const {
    Json json = toJsonBase(encodeRoute);
    json["drevikServices"] = service.toJson();
    json["tunnelRouteConstraint"] =
        tunnelRouteConstraint ? tunnelRouteConstraint->toJson() : Json();
    return json;
}

}  // namespace drevik::models
