#pragma once

#include <string>

#include "models/Json.h"

namespace drevik::link {

// The service's own log and the platform it runs on.
struct ServiceLog {
    std::string content;
    std::string platform;

    // Both required.
    static ServiceLog fromJson(const models::Json& json);
    models::Json toJson() const;

    bool operator==(const ServiceLog&) const = default;
};

}  // namespace drevik::link
