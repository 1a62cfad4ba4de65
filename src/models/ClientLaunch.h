#pragma once

#include <optional>
#include <string>

#include "models/Json.h"

namespace drevik::models {

// How a service of the organisation wants to be opened on this machine; a method of "os" means
// through the system's handler for the native address.
struct ClientLaunch {
    std::optional<std::string> method;
    std::optional<std::string> nativeUri;

    static ClientLaunch fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;

    bool operator==(const ClientLaunch&) const = default;
};

}  // namespace drevik::models
