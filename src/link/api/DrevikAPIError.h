#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "link/api/ErrorTexts.h"

namespace drevik::link {

// The platform's error codes; on the wire a code is the value's exact name.
enum class DrevikAPIError {
    ERR_UNKNOWN,
    ERR_VALIDATION,
    ERR_EDIT_FORBIDDEN_FIELD,
    ERR_USER_NOT_PERMITTED,
    ERR_AUTH_REQUIRED,
    ERR_MFA_INVALID,
    ERR_MFA_EXPIRED,
    ERR_NODE_NOT_FOUND,
    ERR_USER_NOT_FOUND,
    ERR_USER_ALREADY_EXIST,
    ERR_USER_NOT_VERIFIED,
    ERR_USER_EMAIL_PASSWORD_INCORRECT,
    ERR_USER_NOT_ACCEPTED_TERMS,
    ERR_NETWORK,
    ERR_NOT_ENOUGH_NODES,
    ERR_SSO_NOT_CONFIGURED,
    ERR_SSO_SESSION_INVALID,
};

inline constexpr std::array<std::string_view, 17> kDrevikAPIErrorNames = {
    "ERR_UNKNOWN",
    "ERR_VALIDATION",
    "ERR_EDIT_FORBIDDEN_FIELD",
    "ERR_USER_NOT_PERMITTED",
    "ERR_AUTH_REQUIRED",
    "ERR_MFA_INVALID",
    "ERR_MFA_EXPIRED",
    "ERR_NODE_NOT_FOUND",
    "ERR_USER_NOT_FOUND",
    "ERR_USER_ALREADY_EXIST",
    "ERR_USER_NOT_VERIFIED",
    "ERR_USER_EMAIL_PASSWORD_INCORRECT",
    "ERR_USER_NOT_ACCEPTED_TERMS",
    "ERR_NETWORK",
    "ERR_NOT_ENOUGH_NODES",
    "ERR_SSO_NOT_CONFIGURED",
    "ERR_SSO_SESSION_INVALID",
};

std::string_view toString(DrevikAPIError error);
std::optional<DrevikAPIError> drevikAPIErrorFromName(std::string_view name);

// The catalogue key of the code's human-readable text; none where the text is the code's name.
std::optional<std::string_view> humanReadableKey(DrevikAPIError error);

// The human-readable text of a code, for a platform error that came without a message.
std::string humanReadableError(DrevikAPIError error, const ErrorTexts& texts = englishErrorText);

}  // namespace drevik::link
