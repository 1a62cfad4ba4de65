#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/ActionLogEnums.h"
#include "models/ChangeDetail.h"
#include "models/Json.h"
#include "models/JsonValue.h"
#include "models/RouteEnums.h"
#include "models/RouteSnapshot.h"

namespace drevik::models {

// One entry of the service's action log: what was done to a route, by whom, with the route's
// settings at that moment and what changed.
struct ActionLog {
    std::string timestamp;  // ISO 8601, parsed only when shown or sorted
    LogLevel level = LogLevel::info;
    LogAction action = LogAction::routeCreated;
    RouteSnapshot route;
    std::string user;
    LogStatus status = LogStatus::success;
    std::optional<JsonValue> details;
    // In the order the service sent them, keyed by the field's snake-case name.
    std::optional<std::vector<std::pair<std::string, ChangeDetail>>> changes;
    std::optional<std::vector<std::string>> impactedFeatures;
    std::optional<std::string> error;
    ConnectionMode connectionMode = ConnectionMode::access;

    // An unknown "action" fails with "Unknown action: <text>"; an unknown "connection_mode"
    // fails too; an unknown level or status falls back to info or success.
    static ActionLog fromJson(const Json& json);
    // The optional parts only when present; "connection_mode" always, last.
    Json toJson() const;
    std::string toString() const;

    bool operator==(const ActionLog&) const = default;
};

}  // namespace drevik::models
