/*
 * Converts the gateway mode's stored route between JSON and its struct. Writing has two forms: the
 * full one carries the route and the boot flag, the short one puts fixed values in their place.
 */
#include "models/BrellocRouteConstraint.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

BrellocRouteConstraint BrellocRouteConstraint::fromJson(const Json& json) {
    const JsonFields fields(json, "BrellocRouteConstraint");
    BrellocRouteConstraint gateway;
    if (const Json* constraint = fields.optionalObject("drevikRouteConstraint")) {
        gateway.drevikRouteConstraint = DrevikRouteConstraint::fromJson(*constraint);
    }
    // find gives a null pointer for a missing key, so the helper receives the pointer and not a
    // reference.
    gateway.drevikRoute = optionalRouteFromJson(fields.find("drevikRoute"));
    gateway.dataSource = fields.stringOr("dataSource", "");
    gateway.isRoutertrafficEnabled = fields.requiredBool("isRoutertrafficEnabled");
    gateway.startOnBoot = fields.boolOr("startOnBoot", false);
    return gateway;
}

Json BrellocRouteConstraint::toJson(bool encodeRoute) const {
    Json json = Json::object();
    json["drevikRouteConstraint"] =
        drevikRouteConstraint ? drevikRouteConstraint->toJson() : Json();
    json["dataSource"] = dataSource;
    json["isRoutertrafficEnabled"] = isRoutertrafficEnabled;
    // The short form is the default and loses data: a record with a route and startOnBoot true
    // goes out with {} and false. In the full form an absent route is null instead of {}.
    if (encodeRoute) {
        json["drevikRoute"] = drevikRoute ? drevikRoute->toJson() : Json();
        json["startOnBoot"] = startOnBoot;
    } else {
        json["drevikRoute"] = Json::object();
        json["startOnBoot"] = false;
    }
    return json;
}

std::string BrellocRouteConstraint::toString() const {
    // Uses the full form, so the text shows the real route and boot flag.
    return mapText(toJson(true));
}

}  // namespace drevik::models
