/*
 * Writes the bodies of the two destination rule requests: text lines with their count, or records
 * each turned into JSON by their own toJson.
 */
#include "link/api/DestinationFilterRequests.h"

#include <nlohmann/json.hpp>

namespace drevik::link {

using models::Json;

Json PGetParseDestFilterRequest::toJson() const {
    Json json = Json::object();
    // The count is sent as the caller gave it, not taken from lines.size().
    json["destination_filters_size"] = count;
    json["destination_filters"] = lines;
    return json;
}

Json PGetSerialiseDestFilterRequest::toJson() const {
    Json list = Json::array();
    for (const auto& filter : filters) {
        list.push_back(filter.toJson());
    }
    Json json = Json::object();
    json["protocols"] = std::move(list);
    return json;
}

}  // namespace drevik::link
