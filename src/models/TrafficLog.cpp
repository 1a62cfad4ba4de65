/*
 * Converts a traffic period between JSON and the struct, leaving each route entry to RouteEntry's
 * own conversion and writing the entries in the order held.
 */
#include "models/TrafficLog.h"

#include "models/JsonFields.h"

namespace drevik::models {

TrafficLog TrafficLog::fromJson(const Json& json) {
    const JsonFields fields(json, "TrafficLog");
    TrafficLog log;
    log.timestampStart = fields.requiredInt64("timestamp_start");
    log.timestampEnd = fields.requiredInt64("timestamp_end");
    log.routeEntries =
        decodeList<RouteEntry>(fields.requiredArray("route_entries"), RouteEntry::fromJson);
    return log;
}

Json TrafficLog::toJson() const {
    Json json = Json::object();
    json["timestamp_start"] = timestampStart;
    json["timestamp_end"] = timestampEnd;
    // Created as an array up front, so a log with no entries writes [] and not null.
    Json entries = Json::array();
    for (const RouteEntry& entry : routeEntries) {
        entries.push_back(entry.toJson());
    }
    json["route_entries"] = std::move(entries);
    return json;
}

}  // namespace drevik::models
