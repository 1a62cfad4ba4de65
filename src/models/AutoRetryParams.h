#pragma once

#include <array>
#include <string>
#include <string_view>

#include "models/EnumNames.h"
#include "models/Json.h"

namespace drevik::models {

// Which of the two flags a set request is about; the flag it does not name is sent as false.
enum class AutoRetrySettingType { autoRetryOnly, killSwitchOnly, setBoth };
inline constexpr std::array<std::string_view, 3> kAutoRetrySettingTypeNames = {
    "autoRetryOnly", "killSwitchOnly", "setBoth"};
constexpr std::string_view toString(AutoRetrySettingType type) {
    return enumName(kAutoRetrySettingTypeNames, type);
}

// The automatic-retry settings of one mode.
struct AutoRetryParams {
    bool autoRetry = false;
    bool killSwitch = false;

    // Both flags optional, false by default.
    static AutoRetryParams fromJson(const Json& json);
    Json toJson() const;
    // The pair as a set request of this type carries it.
    AutoRetryParams restrictedTo(AutoRetrySettingType type) const;
    std::string toString() const;

    bool operator==(const AutoRetryParams&) const = default;
};

}  // namespace drevik::models
