/*
 * Hides secret values in JSON before it becomes log text. containsSecret first looks for a secret
 * key, and just when it finds one does maskSecrets copy the whole value and maskInPlace overwrite
 * the secrets in that copy. Both walks ask isSecret, so they agree on what counts, and the
 * caller's JSON is left unchanged.
 */
#include "link/api/SecretMask.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace drevik::link {

using models::Json;

namespace {
// Keys are compared exactly, case included: "token" matches and "Token" does not.
bool isSecret(const std::string& key, std::initializer_list<std::string_view> extraKeys) {
    const auto matches = [&key](std::string_view secret) { return key == secret; };
    return std::any_of(kSecretKeys.begin(), kSecretKeys.end(), matches) ||
           std::any_of(extraKeys.begin(), extraKeys.end(), matches);
}

// Stops at the first hit. Plain values and empty containers give false.
bool containsSecret(const Json& json, std::initializer_list<std::string_view> extraKeys) {
    if (json.is_object()) {
        for (const auto& [key, value] : json.items()) {
            if (isSecret(key, extraKeys) || containsSecret(value, extraKeys)) {
                return true;
            }
        }
    } else if (json.is_array()) {
        for (const Json& item : json) {
            if (containsSecret(item, extraKeys)) {
                return true;
            }
        }
    }
    return false;
}

void maskInPlace(Json& json, std::initializer_list<std::string_view> extraKeys) {
    if (json.is_object()) {
        for (auto& [key, value] : json.items()) {
            if (isSecret(key, extraKeys)) {
                // The value is replaced whole, whatever its type, and not searched further:
                // {"token":{"id":1}} becomes {"token":"********"}.
                value = std::string(kSecretMask);
            } else {
                maskInPlace(value, extraKeys);
            }
        }
    } else if (json.is_array()) {
        for (Json& item : json) {
            maskInPlace(item, extraKeys);
        }
    }
}
}  // namespace

Json maskSecrets(const Json& json, std::initializer_list<std::string_view> extraKeys) {
    Json masked = json;
    maskInPlace(masked, extraKeys);
    return masked;
}

std::string maskedJsonText(const Json& json, std::initializer_list<std::string_view> extraKeys) {
    const auto dump = [](const Json& value) {
        // Indent -1 keeps the text on one line. The replace handler swaps invalid UTF-8 for a
        // replacement character, where the default handler would throw.
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    };
    return containsSecret(json, extraKeys) ? dump(maskSecrets(json, extraKeys)) : dump(json);
}

BoundedJsonText maskedJsonTextBounded(const Json& json, std::size_t maxBytes,
                                      std::initializer_list<std::string_view> extraKeys) {
    // Masking comes before cutting, so maxBytes is spent on the masked text: a 40-character token
    // takes up 8 characters.
    return containsSecret(json, extraKeys) ? boundedJsonText(maskSecrets(json, extraKeys), maxBytes)
                                           : boundedJsonText(json, maxBytes);
}

}  // namespace drevik::link
