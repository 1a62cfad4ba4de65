#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/Json.h"

namespace drevik::link {

// The outcome of one sign-in step: complete (a value) or waiting for a second factor.
struct PlatformSigninResponse {
    // Present when the sign-in is complete; the client only tests whether it is there.
    std::optional<std::string> value;
    std::optional<std::string> mfaId;
    std::vector<std::string> mfaTypes;

    // A present "value" is taken and nothing else is read; otherwise "mfaId" must be present
    // (GeneralError "Invalid signin response JSON: <body>") and "mfaTypes" a list.
    static PlatformSigninResponse fromJson(const models::Json& json);
    // value, mfaId, mfaTypes; the value is never written, only a note that it was withheld.
    models::Json toJson() const;

    bool operator==(const PlatformSigninResponse&) const = default;
};

inline constexpr const char* kRedactedTokenText = "token_is_redacted_when_sent_to_app";

}  // namespace drevik::link
