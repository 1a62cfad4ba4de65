/*
 * Holds the built-in English texts and finds one by comparing the key path with each entry in
 * turn. These are the six keys humanReadableKey can return, so a key added there needs an entry
 * here to be shown as a sentence.
 */
#include "link/api/ErrorTexts.h"

#include <array>
#include <utility>

namespace drevik::link {

std::string englishErrorText(std::string_view keyPath) {
    // The array size must equal the number of entries: a spare element would have an empty key and
    // match an empty keyPath.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kTexts = {{
        {"error.unknown_error_please_try_again", "Unknown error, please try again."},
        {"error.session_expired_please_login_again", "Session expired, please login again."},
        {"error.account_have_not_yet_verified_please_check_your_inbox",
         "Account have not yet verified, please check your inbox."},
        {"error.incorrect_email_or_password", "Incorrect email or password."},
        {"error.network_error_please_check_your_internet_connection",
         "Network error, please check your internet connection."},
        {"error.there_are_not_enough_nodes_to_make_a_route",
         "There are not enough nodes to make a route."},
    }};
    for (const auto& [key, text] : kTexts) {
        if (key == keyPath) {
            return std::string(text);
        }
    }
    return std::string(keyPath);
}

}  // namespace drevik::link
