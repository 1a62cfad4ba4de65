#pragma once

#include <optional>
#include <string>

#include "models/Json.h"

namespace drevik::link {

// What the service says about itself: its build identifier and any error it met at start.
struct ServiceInfo {
    std::optional<std::string> preBootError;
    std::string ciCommitSHA;  // "" when absent

    static ServiceInfo fromJson(const models::Json& json);
    models::Json toJson() const;

    bool operator==(const ServiceInfo&) const = default;
};

}  // namespace drevik::link
