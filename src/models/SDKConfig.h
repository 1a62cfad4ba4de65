#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "models/EnumNames.h"
#include "models/Json.h"

namespace drevik::models {

enum class SDKLogLevel { Data, Trace, Debug, Info, Warning, Error, None };
inline constexpr std::array<std::string_view, 7> kSDKLogLevelNames = {
    "Data", "Trace", "Debug", "Info", "Warning", "Error", "None"};
constexpr std::string_view toString(SDKLogLevel level) {
    return enumName(kSDKLogLevelNames, level);
}

// The local service's own configuration. Settings screens change a clone and send it.
struct SDKConfig {
    SDKLogLevel logLevel = SDKLogLevel::Info;
    std::optional<int> sdkNodePort;
    std::optional<int> reconnectCount;
    bool isEnableDatetimeLog = false;

    // "logLevel" (exact name) and "isEnableDatetimeLog" are required.
    static SDKConfig fromJson(const Json& json);
    // logLevel, sdkNodePort, reconnectCount, isEnableDatetimeLog; absent integers as null.
    Json toJson() const;
    SDKConfig clone() const { return *this; }
    std::string toString() const;

    bool operator==(const SDKConfig&) const = default;
};

}  // namespace drevik::models
