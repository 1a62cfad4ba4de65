/*
 * Converts the service's event bodies between JSON and typed records. Each fromJson fetches its
 * fields through shared helpers that throw an EventDecodeError naming the record and the key, so a
 * caller gets either a filled record or an exception. Each toJson writes the fields back with the
 * record's type tag in front; the tag is not checked on reading. The consumption threshold is the
 * lenient exception: unknown text becomes normal instead of an error.
 */
#include "link/core/ServiceEvents.h"

#include <algorithm>
#include <cctype>

namespace drevik::link {

namespace {
// Finds a field that must be present, treating null like a missing key. The result refers into the
// given JSON, so it is valid only as long as that object lives unchanged.
const Json& required(const Json& json, const char* key, const char* record) {
    if (!json.is_object()) {
        throw EventDecodeError(std::string(record) + ": body is not an object");
    }
    const auto it = json.find(key);
    if (it == json.end() || it->is_null()) {
        throw EventDecodeError(std::string(record) + ": missing \"" + key + "\"");
    }
    return *it;
}

// Marked noreturn because callers go straight on to read the value after calling it; it must keep
// throwing.
[[noreturn]] void wrongType(const char* key, const char* record) {
    throw EventDecodeError(std::string(record) + ": \"" + key + "\" has the wrong type");
}

bool requiredBool(const Json& json, const char* key, const char* record) {
    const Json& value = required(json, key, record);
    if (!value.is_boolean())
        wrongType(key, record);
    return value.get<bool>();
}

double requiredNumber(const Json& json, const char* key, const char* record) {
    const Json& value = required(json, key, record);
    // Integers and fractions both pass, so 42 is read as 42.0; a number in quotes is refused.
    if (!value.is_number())
        wrongType(key, record);
    return value.get<double>();
}
}  // namespace

// Ignores case, so "Warning" and "WARNING" both give warning. Text outside the table, the empty
// string included, gives normal.
ConsumptionThreshold consumptionThresholdFromText(const std::string& text) {
    std::string upper = text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (upper == "WARNING")
        return ConsumptionThreshold::warning;
    if (upper == "CRITICAL")
        return ConsumptionThreshold::critical;
    if (upper == "EXCEEDED")
        return ConsumptionThreshold::exceeded;
    // The wire text and the enumerator are spelled differently; wireText writes this same
    // spelling, so a value survives a round trip.
    if (upper == "SEVERELY_EXCEEDED")
        return ConsumptionThreshold::severly_exceeded;
    return ConsumptionThreshold::normal;
}

std::string_view wireText(ConsumptionThreshold threshold) {
    switch (threshold) {
        case ConsumptionThreshold::normal:
            return "NORMAL";
        case ConsumptionThreshold::warning:
            return "WARNING";
        case ConsumptionThreshold::critical:
            return "CRITICAL";
        case ConsumptionThreshold::exceeded:
            return "EXCEEDED";
        case ConsumptionThreshold::severly_exceeded:
            return "SEVERELY_EXCEEDED";
    }
    // Covers a value outside the enumerators, with the same fallback as the reading side.
    return "NORMAL";
}

UserRouteEventArgs UserRouteEventArgs::fromJson(const Json& json) {
    constexpr const char* record = "UserRouteEventArgs";
    UserRouteEventArgs event;
    const Json& routeId = required(json, "routeId", record);
    // Accepts whole numbers only: 7 passes, while 7.0 is stored as a floating-point value and is
    // refused.
    if (!routeId.is_number_integer())
        wrongType("routeId", record);
    event.routeId = routeId.get<int>();
    const Json& status = required(json, "status", record);
    if (!status.is_string())
        wrongType("status", record);
    const auto parsed = models::userRouteStatusFromName(status.get_ref<const std::string&>());
    // Unlike a threshold, an unknown status rejects the whole event, so no record carries a
    // guessed one.
    if (!parsed) {
        throw EventDecodeError(std::string(record) + ": unknown status \"" +
                               status.get<std::string>() + "\"");
    }
    event.status = *parsed;
    return event;
}

Json UserRouteEventArgs::toJson() const {
    Json json = Json::object();
    // Insertion order is kept, so the type tag comes first in the written object.
    json["type"] = kType;
    json["routeId"] = routeId;
    json["status"] = std::string(models::toString(status));
    return json;
}

TokenManagerEventArgs TokenManagerEventArgs::fromJson(const Json& json) {
    return TokenManagerEventArgs{requiredBool(json, "isTokenValid", "TokenManagerEventArgs")};
}

Json TokenManagerEventArgs::toJson() const {
    Json json = Json::object();
    json["type"] = kType;
    json["isTokenValid"] = isTokenValid;
    return json;
}

DataConsumptionEventArgs DataConsumptionEventArgs::fromJson(const Json& json) {
    constexpr const char* record = "DataConsumptionEventArgs";
    DataConsumptionEventArgs event;
    event.monthlyPercentUsed = requiredNumber(json, "monthlyPercentUsed", record);
    event.dailyPercentUsed = requiredNumber(json, "dailyPercentUsed", record);
    const Json& message = required(json, "message", record);
    if (!message.is_string())
        wrongType("message", record);
    event.message = message.get<std::string>();
    event.isDaily = requiredBool(json, "isDaily", record);
    const auto threshold = json.find("threshold");
    // The threshold is optional: if it is absent, null or not a string, the field stays as the
    // record was constructed, and the event is still accepted.
    if (threshold != json.end() && threshold->is_string()) {
        event.threshold = consumptionThresholdFromText(threshold->get<std::string>());
    }
    return event;
}

Json DataConsumptionEventArgs::toJson() const {
    Json json = Json::object();
    json["type"] = kType;
    // Written in the canonical upper-case form, so a threshold received as "critical" goes out as
    // "CRITICAL".
    json["threshold"] = std::string(wireText(threshold));
    json["monthlyPercentUsed"] = monthlyPercentUsed;
    json["dailyPercentUsed"] = dailyPercentUsed;
    json["message"] = message;
    json["isDaily"] = isDaily;
    return json;
}

}  // namespace drevik::link
