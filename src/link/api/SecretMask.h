#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "link/api/BoundedJsonText.h"
#include "models/Json.h"

namespace drevik::link {

// What a secret's value is replaced by in log lines.
inline constexpr std::string_view kSecretMask = "********";

// The keys whose values never reach a log line, wherever they sit in a body.
inline constexpr std::array<std::string_view, 6> kSecretKeys = {
    "password", "token", "mfaResponse", "oldPasswordHash", "newPasswordHash", "hashedPassword"};

// A copy of `json` with the value of every secret key replaced by the mask, at any depth: inside
// objects and inside lists. `extraKeys` adds keys that are secret in one body only.
models::Json maskSecrets(const models::Json& json,
                         std::initializer_list<std::string_view> extraKeys = {});

// The compact JSON text of `json`, masked. Copies nothing when no secret is present.
std::string maskedJsonText(const models::Json& json,
                           std::initializer_list<std::string_view> extraKeys = {});

// The same, cut after `maxBytes` (see BoundedJsonText).
BoundedJsonText maskedJsonTextBounded(const models::Json& json, std::size_t maxBytes,
                                      std::initializer_list<std::string_view> extraKeys = {});

}  // namespace drevik::link
