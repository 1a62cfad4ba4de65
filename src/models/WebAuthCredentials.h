#pragma once

#include <string>

#include "models/Json.h"

namespace drevik::models {

// One user of the local web authentication. Only the password's hash is ever held.
struct WebAuthCredentials {
    std::string username;
    std::string hashedPassword;
    bool isAdmin = false;

    // "username" and "hashedPassword" required; "isAdmin" false by default.
    static WebAuthCredentials fromJson(const Json& json);
    // username, isAdmin, hashedPassword.
    Json toJson() const;
    // "WebAuthCredentials(username: …, isAdmin: …)": never the hash.
    std::string toString() const;

    bool operator==(const WebAuthCredentials&) const = default;
};

}  // namespace drevik::models
