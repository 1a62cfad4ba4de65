#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "models/Json.h"

namespace drevik::models {

// Bytes moved during one stretch of a route run. Byte counts are floating-point numbers on the
// wire; an integer there is the wrong type.
struct Consumption {
    double downBytes = 0;  // "down_bytes"
    double upBytes = 0;    // "up_bytes"

    static Consumption fromJson(const Json& json);
    Json toJson() const;
    bool operator==(const Consumption&) const = default;
};

}  // namespace drevik::models
