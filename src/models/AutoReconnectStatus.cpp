/*
 * Converts the progress of a route's automatic retries between JSON and its struct; both attempt
 * counts and the delay are required, while the time may be missing.
 */
#include "models/AutoReconnectStatus.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

AutoReconnectStatus AutoReconnectStatus::fromJson(const Json& json) {
    const JsonFields fields(json, "AutoReconnectStatus");
    AutoReconnectStatus status;
    status.maxAttemptes = fields.requiredInt("max_attempts");
    status.currentAttempt = fields.requiredInt("current_attempt");
    const auto stopTime = json.find("time_of_last_attempt");
    // A missing time becomes the four-letter text "null", not an empty string, and toJson writes
    // it back as that string. Other values are stored as text without checking that they are a
    // time.
    status.routeStopTime = stopTime == json.end() ? "null" : textForm(*stopTime);
    status.currentDelay = fields.requiredInt64("current_delay_ms");
    return status;
}

Json AutoReconnectStatus::toJson() const {
    Json json = Json::object();
    json["max_attempts"] = maxAttemptes;
    json["current_attempt"] = currentAttempt;
    json["time_of_last_attempt"] = routeStopTime;
    json["current_delay_ms"] = currentDelay;
    return json;
}

std::string AutoReconnectStatus::toString() const {
    return mapText(toJson());
}

}  // namespace drevik::models
