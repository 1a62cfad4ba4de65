/*
 * Converts a pair of traffic counts, received and sent bytes, between JSON and its struct.
 */
#include "models/Consumption.h"

#include "models/JsonFields.h"

namespace drevik::models {

Consumption Consumption::fromJson(const Json& json) {
    const JsonFields fields(json, "Consumption");
    // Both counts are required, and are passed by position: down first, then up.
    return {fields.requiredFloat("down_bytes"), fields.requiredFloat("up_bytes")};
}

Json Consumption::toJson() const {
    Json json = Json::object();
    json["down_bytes"] = downBytes;
    json["up_bytes"] = upBytes;
    return json;
}

}  // namespace drevik::models
