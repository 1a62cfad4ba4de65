/*
 * Classifies a token by its configured prefix, trying the user prefix first and answering unknown
 * when neither one matches.
 */
#include "models/TokenType.h"

#include "config/BuildConfig.h"

namespace drevik::models {

TokenType checkTokenType(std::string_view token) {
    if (token.starts_with(config::kUserTokenPrefix)) {
        return TokenType::userToken;
    }
    if (token.starts_with(config::kDeviceTokenPrefix)) {
        return TokenType::deviceToken;
    }
    return TokenType::unknown;
}

}  // namespace drevik::models
