/*
 * Reads and writes the snake-case copy of a rule. Reading is lenient about absence: no key of its
 * own is required, and defaults fill the gaps. A present value of the wrong type still fails,
 * except for "id", which takes any JSON value as text. Writing leaves out the empty optional
 * parts, so a record that is read and written again may differ in its keys.
 */
#include "models/RouteSnapshot.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

RouteSnapshot RouteSnapshot::fromJson(const Json& json) {
    const JsonFields fields(json, "RouteSnapshot");
    RouteSnapshot snapshot;
    // Searched directly because any type is allowed here; the reader above has already made sure
    // that json is an object.
    const auto id = json.find("id");
    // The type is not kept: an id of 3 is stored as "3" and toJson writes it back as a string.
    snapshot.id = id == json.end() ? "null" : textForm(*id);
    snapshot.name = fields.stringOr("name", "");
    snapshot.dataSource = fields.stringOr("data_source", "");
    snapshot.dataSourceFilter = fields.stringOr("data_source_filter", "");
    if (const Json* constraint = fields.optionalObject("route_constraint")) {
        snapshot.routeConstraint = DrevikRouteConstraint::fromJson(*constraint);
    }
    snapshot.route = optionalRouteFromJson(fields.find("route"));
    // An absent, null or empty list all leave destinationFilters empty, and toJson then writes no
    // key for any of them.
    if (const Json* filters = fields.optionalArray("destination_filters")) {
        snapshot.destinationFilters = decodeList<DrevikPlatformDestinationConstraints>(
            *filters, DrevikPlatformDestinationConstraints::fromJson);
    }
    // Only an absent or null key gives "Off"; an empty string is kept as it is.
    snapshot.refreshPeriod = fields.stringOr("refresh_period", "Off");
    snapshot.startOnBoot = fields.boolOr("start_on_boot", false);
    return snapshot;
}

Json RouteSnapshot::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["name"] = name;
    json["data_source"] = dataSource;
    json["data_source_filter"] = dataSourceFilter;
    if (routeConstraint) {
        json["route_constraint"] = routeConstraint->toJson();
    }
    if (route) {
        json["route"] = route->toJson();
    }
    if (!destinationFilters.empty()) {
        Json filters = Json::array();
        for (const auto& filter : destinationFilters) {
            filters.push_back(filter.toJson());
        }
        json["destination_filters"] = std::move(filters);
    }
    json["refresh_period"] = refreshPeriod;
    json["start_on_boot"] = startOnBoot;
    return json;
}

std::string RouteSnapshot::toString() const {
    return mapText(toJson());
}

}  // namespace drevik::models
