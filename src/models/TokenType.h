#pragma once

#include <string_view>

namespace drevik::models {

// A user token names a platform user, a device token a device registered on the platform.
enum class TokenType { userToken, deviceToken, unknown };

// Tells the kinds apart by the prefix the platform puts at the start of every token it issues;
// case-sensitive, and only the start of the text counts.
TokenType checkTokenType(std::string_view token);

}  // namespace drevik::models
