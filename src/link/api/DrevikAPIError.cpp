/*
 * Converts error codes to and from their wire names and finds a text to show for them. Both name
 * conversions use an enumerator's position as its index in kDrevikAPIErrorNames, so the enum and
 * the array must keep the same order. The readable text goes from code to catalogue key to the
 * supplied lookup.
 */
#include "link/api/DrevikAPIError.h"

namespace drevik::link {

std::string_view toString(DrevikAPIError error) {
    const auto index = static_cast<std::size_t>(error);
    // A value cast from an integer outside the enum gets the name of ERR_UNKNOWN instead of
    // reading past the array.
    return index < kDrevikAPIErrorNames.size() ? kDrevikAPIErrorNames[index] : "ERR_UNKNOWN";
}

std::optional<DrevikAPIError> drevikAPIErrorFromName(std::string_view name) {
    for (std::size_t i = 0; i < kDrevikAPIErrorNames.size(); ++i) {
        if (kDrevikAPIErrorNames[i] == name) {
            return static_cast<DrevikAPIError>(i);
        }
    }
    return std::nullopt;
}

std::optional<std::string_view> humanReadableKey(DrevikAPIError error) {
    switch (error) {
        case DrevikAPIError::ERR_UNKNOWN:
            return "error.unknown_error_please_try_again";
        case DrevikAPIError::ERR_AUTH_REQUIRED:
            return "error.session_expired_please_login_again";
        case DrevikAPIError::ERR_USER_NOT_VERIFIED:
            return "error.account_have_not_yet_verified_please_check_your_inbox";
        case DrevikAPIError::ERR_USER_EMAIL_PASSWORD_INCORRECT:
            return "error.incorrect_email_or_password";
        case DrevikAPIError::ERR_NETWORK:
            return "error.network_error_please_check_your_internet_connection";
        case DrevikAPIError::ERR_NOT_ENOUGH_NODES:
            return "error.there_are_not_enough_nodes_to_make_a_route";
        // Codes without a catalogue text end here, and humanReadableError then shows their name,
        // such as "ERR_VALIDATION".
        default:
            return std::nullopt;
    }
}

std::string humanReadableError(DrevikAPIError error, const ErrorTexts& texts) {
    const auto key = humanReadableKey(error);
    if (!key) {
        return std::string(toString(error));
    }
    // An empty std::function would throw when called, so the English texts stand in for it.
    return texts ? texts(*key) : englishErrorText(*key);
}

}  // namespace drevik::link
