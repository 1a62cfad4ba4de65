/*
 * Converts a recorded run between its JSON record and its fields. Every key is required when
 * reading, and nested records decode themselves, so an error in one of them ends the whole read.
 * When writing, the order of the assignments is the order of the keys in the output.
 */
#include "models/RouteEntry.h"

#include "models/JsonFields.h"

namespace drevik::models {

RouteEntry RouteEntry::fromJson(const Json& json) {
    const JsonFields fields(json, "RouteEntry");
    RouteEntry entry;
    entry.routeUuid = fields.requiredString("route_uuid");
    entry.routeId = fields.requiredInt("route_id");
    entry.holonode = fields.requiredString("holonode");
    // The list may be empty but not absent; items keep their order.
    entry.visited =
        decodeList<VisitedService>(fields.requiredArray("visited"), VisitedService::fromJson);
    entry.consumption = Consumption::fromJson(fields.requiredObject("consumption"));
    entry.timestampStart = fields.requiredInt64("timestamp_start");
    entry.timestampEnd = fields.requiredInt64("timestamp_end");
    return entry;
}

Json RouteEntry::toJson() const {
    Json json = Json::object();
    json["route_uuid"] = routeUuid;
    json["route_id"] = routeId;
    json["holonode"] = holonode;
    json["consumption"] = consumption.toJson();
    json["timestamp_start"] = timestampStart;
    json["timestamp_end"] = timestampEnd;
    // Starts as an explicit array so that an entry without visited services writes [] and not
    // null.
    Json services = Json::array();
    for (const VisitedService& service : visited) {
        services.push_back(service.toJson());
    }
    json["visited"] = std::move(services);
    return json;
}

}  // namespace drevik::models
