#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/Json.h"

namespace drevik::models {

// A service reached during one stretch of a route run, and how often.
struct VisitedService {
    std::string service;
    std::int64_t count = 0;

    static VisitedService fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const VisitedService&) const = default;
};

}  // namespace drevik::models
