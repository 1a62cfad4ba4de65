/*
 * Converts one action-log entry between JSON and its struct. Reading is strict about the action
 * and the connection mode but lenient about level and status, whose unknown texts take a default.
 * Writing therefore gives back the default, not the text that was received. Optional parts keep
 * the difference between absent and empty in both directions.
 */
#include "models/ActionLog.h"

#include <algorithm>
#include <cctype>

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

namespace {
constexpr const char* kActionLogRecord = "ActionLog";

// The lambda takes unsigned char because std::toupper is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}
}  // namespace

// "warning" becomes "WARNING" and matches; "debug" matches no name and gives info.
LogLevel logLevelFromWire(std::string text) {
    return enumFromName<LogLevel>(kLogLevelWireNames, upper(std::move(text)))
        .value_or(LogLevel::info);
}

LogStatus logStatusFromWire(std::string text) {
    return enumFromName<LogStatus>(kLogStatusWireNames, upper(std::move(text)))
        .value_or(LogStatus::success);
}

ActionLog ActionLog::fromJson(const Json& json) {
    const JsonFields fields(json, kActionLogRecord);
    ActionLog entry;
    entry.timestamp = fields.requiredString("timestamp");
    entry.user = fields.requiredString("user");
    entry.level = logLevelFromWire(fields.requiredString("level"));
    const std::string action = fields.requiredString("action");
    const auto parsedAction = logActionFromWire(action);
    if (!parsedAction) {
        throw JsonDecodeError(kActionLogRecord, "action", "Unknown action: " + action);
    }
    entry.action = *parsedAction;
    entry.route = RouteSnapshot::fromJson(fields.requiredObject("route"));
    entry.status = logStatusFromWire(fields.requiredString("status"));
    if (const Json* details = fields.optionalObject("details")) {
        entry.details = JsonValue(*details);
    }
    if (const Json* changes = fields.optionalObject("changes")) {
        // Created before the loop, so an empty object gives an empty list and not an absent one;
        // toJson then writes "changes" as {} again. The impacted features below work the same way.
        entry.changes.emplace();
        for (const auto& [field, change] : changes->items()) {
            entry.changes->emplace_back(field, ChangeDetail::fromJson(change));
        }
    }
    if (const Json* features = fields.optionalArray("impacted_features")) {
        entry.impactedFeatures.emplace();
        for (const Json& feature : *features) {
            if (!feature.is_string()) {
                fields.fail("impacted_features", "must hold only strings");
            }
            entry.impactedFeatures->push_back(feature.get<std::string>());
        }
    }
    entry.error = fields.optionalString("error");
    if (const auto mode = fields.optionalString("connection_mode")) {
        const auto parsedMode = connectionModeFromName(*mode);
        if (!parsedMode) {
            // This has to throw, because the line after the check dereferences parsedMode.
            fields.fail("connection_mode", "names no connection mode: " + *mode);
        }
        entry.connectionMode = *parsedMode;
    }
    return entry;
}

// Level, action and status go out in their upper-case wire names, whatever case level and status
// arrived in.
Json ActionLog::toJson() const {
    Json json = Json::object();
    json["timestamp"] = timestamp;
    json["level"] = std::string(wireName(level));
    json["action"] = std::string(wireName(action));
    json["route"] = route.toJson();
    json["user"] = user;
    json["status"] = std::string(wireName(status));
    if (details) {
        json["details"] = details->toJson();
    }
    if (changes) {
        Json object = Json::object();
        for (const auto& [field, change] : *changes) {
            // If a field name occurs twice in the list, the later change replaces the earlier one.
            object[field] = change.toJson();
        }
        json["changes"] = std::move(object);
    }
    if (impactedFeatures) {
        json["impacted_features"] = *impactedFeatures;
    }
    if (error) {
        json["error"] = *error;
    }
    // The namespace is spelled out because the member toString hides the free functions of that
    // name. An entry read without a connection mode is written with the default, access.
    json["connection_mode"] = std::string(models::toString(connectionMode));
    return json;
}

std::string ActionLog::toString() const {
    return mapText(toJson());
}

}  // namespace drevik::models
