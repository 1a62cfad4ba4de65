/*
 * Converts one platform rule between JSON and its fields, on top of the keys that readBase and
 * toJsonBase handle.
 */
#include "models/DrevikPlatformRouteConstraint.h"

#include "models/JsonFields.h"

namespace drevik::models {

DrevikPlatformRouteConstraint DrevikPlatformRouteConstraint::fromJson(const Json& json,
                                                                      bool decodeRoute) {
    const JsonFields fields(json, "DrevikPlatformRouteConstraint");
    DrevikPlatformRouteConstraint rule;
    rule.id = fields.optionalInt("Id").value_or(1);
    rule.filterName = fields.optionalString("filterName");
    rule.destinationFilters = decodeList<DrevikPlatformDestinationConstraints>(
        fields.requiredArray("destinationFilters"), DrevikPlatformDestinationConstraints::fromJson);
    rule.readBase(fields);
    // With decodeRoute off, a route in the record is dropped, and a later toJson(true) writes
    // "Route" as null.
    if (decodeRoute) {
        rule.route = optionalRouteFromJson(fields.find("Route"));
    }
    return rule;
}

Json DrevikPlatformRouteConstraint::toJson(bool encodeRoute) const {
    Json json = toJsonBase(encodeRoute);
    json["Id"] = id;
    json["filterName"] = filterName ? Json(*filterName) : Json();
    // Starts as an array so that a rule without filters writes [], which fromJson accepts as its
    // required array; a default Json would be null.
    Json filters = Json::array();
    for (const auto& filter : destinationFilters) {
        filters.push_back(filter.toJson());
    }
    json["destinationFilters"] = std::move(filters);
    return json;
}

}  // namespace drevik::models
