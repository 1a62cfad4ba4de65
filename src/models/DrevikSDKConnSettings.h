#pragma once

#include <string>

#include "models/Json.h"

namespace drevik::models {

// The connection settings a route is started with, sent right before each start.
struct DrevikSDKConnSettings {
    bool autoReconnect = false;
    bool killSwitch = false;

    // Each flag is true only when its value is exactly true; nothing here fails.
    static DrevikSDKConnSettings fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;

    bool operator==(const DrevikSDKConnSettings&) const = default;
};

}  // namespace drevik::models
