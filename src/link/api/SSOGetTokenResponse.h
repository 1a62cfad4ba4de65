#pragma once

#include <optional>

#include "link/api/PlatformSigninResponse.h"
#include "models/Json.h"

namespace drevik::link {

// Where a single sign-on stands: none while the user has not finished in the browser.
struct SSOGetTokenResponse {
    std::optional<PlatformSigninResponse> signinResponse;

    // None when both "value" and "mfaId" are absent or null; else a sign-in response from the
    // same body.
    static SSOGetTokenResponse fromJson(const models::Json& json);
    models::Json toJson() const;

    bool operator==(const SSOGetTokenResponse&) const = default;
};

}  // namespace drevik::link
