/*
 * Reads and writes the fields that the platform and service records share. Derived classes start
 * their toJson from toJsonBase and add their own keys; in fromJson they call readBase and read the
 * route themselves.
 */
#include "models/DrevikConstraintBase.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

// Calls toJson with encodeRoute off, so the text has the derived class's keys but not the real
// route, refresh period or boot flag.
std::string DrevikConstraintBase::toString() const {
    return mapText(toJson());
}

Json DrevikConstraintBase::toJsonBase(bool encodeRoute) const {
    Json json = Json::object();
    json["drevikRouteConstraint"] =
        drevikRouteConstraint ? drevikRouteConstraint->toJson() : Json();
    json["dataSource"] = dataSource;
    json["dataSourceFilter"] = dataSourceFilter;
    if (encodeRoute) {
        // No route is null here but {} in the other branch; optionalRouteFromJson takes both as no
        // route.
        json["Route"] = route ? route->toJson() : Json();
        json["refreshPeriod"] = refreshPeriod;
        json["startOnBoot"] = startOnBoot;
    } else {
        json["Route"] = Json::object();
        json["refreshPeriod"] = "Off";
        json["startOnBoot"] = false;
    }
    return json;
}

void DrevikConstraintBase::readBase(const JsonFields& fields) {
    const Json* constraint = fields.optionalObject("drevikRouteConstraint");
    drevikRouteConstraint =
        constraint ? DrevikRouteConstraint::fromJson(*constraint) : DrevikRouteConstraint{};
    dataSource = fields.stringOr("dataSource", "");
    dataSourceFilter = fields.stringOr("dataSourceFilter", "");
    refreshPeriod = fields.stringOr("refreshPeriod", "Off");
    startOnBoot = fields.boolOr("startOnBoot", false);
}

}  // namespace drevik::models
