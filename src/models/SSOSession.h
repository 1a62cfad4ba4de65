#pragma once

#include <string>

#include "models/Json.h"

namespace drevik::models {

// A single sign-on under way; the user's browser is sent to redirectUri.
struct SSOSession {
    std::string ssoSessionId;
    std::string type;
    std::string redirectUri;

    // All three required.
    static SSOSession fromJson(const Json& json);
    Json toJson() const;
    std::string toString() const;

    bool operator==(const SSOSession&) const = default;
};

}  // namespace drevik::models
