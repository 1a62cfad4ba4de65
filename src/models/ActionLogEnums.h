#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "models/EnumNames.h"

namespace drevik::models {

// Severity of an action-log entry; an unknown wire text reads as info.
enum class LogLevel { info, warning, error };
inline constexpr std::array<std::string_view, 3> kLogLevelWireNames = {"INFO", "WARNING", "ERROR"};
constexpr std::string_view wireName(LogLevel level) {
    return enumName(kLogLevelWireNames, level);
}
// Upper-cases first.
LogLevel logLevelFromWire(std::string text);

// Outcome of a logged action; an unknown wire text reads as success.
enum class LogStatus { success, failed, partial };
inline constexpr std::array<std::string_view, 3> kLogStatusWireNames = {"SUCCESS", "FAILED",
                                                                        "PARTIAL"};
constexpr std::string_view wireName(LogStatus status) {
    return enumName(kLogStatusWireNames, status);
}
LogStatus logStatusFromWire(std::string text);

// What was done to a route. Wire forms match exactly; an unknown one is an error.
enum class LogAction {
    routeCreated,
    routeDeleted,
    routeEdited,
    routeStarted,
    routeConnected,
    routeStopped,
    routeFailed,
    routeReconnecting,
    routeRefreshing,
};
inline constexpr std::array<std::string_view, 9> kLogActionWireNames = {
    "ROUTE_CREATED", "ROUTE_DELETED", "ROUTE_EDITED",       "ROUTE_STARTED",   "ROUTE_CONNECTED",
    "ROUTE_STOPPED", "ROUTE_FAILED",  "ROUTE_RECONNECTING", "ROUTE_REFRESHING"};
constexpr std::string_view wireName(LogAction action) {
    return enumName(kLogActionWireNames, action);
}
constexpr std::optional<LogAction> logActionFromWire(std::string_view text) {
    return enumFromName<LogAction>(kLogActionWireNames, text);
}

}  // namespace drevik::models
