#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace drevik::models {

// The state of a running route as the service reports it; on the wire the bare name, matched
// exactly.
enum class UserRouteStatus {
    PENDING_START,
    ROUTE_ACTIVE,
    PENDING_STOP,
    ROUTE_INACTIVE,
    RECONNECTING,
    RECONNECTING_WITH_KILLSW,
    PENDING_RECONNECTION,
};

inline constexpr std::array<std::string_view, 7> kUserRouteStatusNames = {
    "PENDING_START",        "ROUTE_ACTIVE", "PENDING_STOP",
    "ROUTE_INACTIVE",       "RECONNECTING", "RECONNECTING_WITH_KILLSW",
    "PENDING_RECONNECTION",
};

constexpr std::string_view toString(UserRouteStatus status) {
    return kUserRouteStatusNames[static_cast<std::size_t>(status)];
}

constexpr std::optional<UserRouteStatus> userRouteStatusFromName(std::string_view name) {
    for (std::size_t i = 0; i < kUserRouteStatusNames.size(); ++i) {
        if (kUserRouteStatusNames[i] == name) {
            return static_cast<UserRouteStatus>(i);
        }
    }
    return std::nullopt;
}

}  // namespace drevik::models
