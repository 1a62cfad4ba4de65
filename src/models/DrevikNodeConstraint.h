#pragma once

#include <optional>
#include <string>

#include "models/Json.h"

namespace drevik::models {

// What one position of a route must satisfy; all three absent lets any node fill it.
struct DrevikNodeConstraint {
    std::optional<std::string> country;
    std::optional<std::string> ip;
    std::optional<std::string> continent;

    static DrevikNodeConstraint fromJson(const Json& json);
    // Always all three keys, null for an absent field: country, ip, continent.
    Json toJson() const;

    bool isAutomatic() const { return !country && !ip && !continent; }
    std::string toString() const;

    bool operator==(const DrevikNodeConstraint&) const = default;
};

}  // namespace drevik::models
