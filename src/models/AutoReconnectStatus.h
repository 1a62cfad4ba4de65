#pragma once

#include <cstdint>
#include <string>

#include "models/Json.h"

namespace drevik::models {

// Where an automatic retry of one route stands.
struct AutoReconnectStatus {
    int maxAttemptes = 0;           // "max_attempts"
    int currentAttempt = 0;         // "current_attempt"
    std::string routeStopTime;      // "time_of_last_attempt": ISO 8601, any value in its text form
    std::int64_t currentDelay = 0;  // "current_delay_ms", counted from routeStopTime

    static AutoReconnectStatus fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;

    bool operator==(const AutoReconnectStatus&) const = default;
};

}  // namespace drevik::models
