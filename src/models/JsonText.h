#pragma once

#include <optional>
#include <string>

#include "models/Json.h"

namespace drevik::models {

// The text form of any JSON value: a string is its own text, null is "null", numbers and flags
// as written in JSON, objects and lists as map text.
std::string textForm(const Json& value);

// The form records take in log lines: {key: value, other: [a, b]} — braces and brackets, keys and
// strings unquoted. Easier to read than JSON and never mistaken for a body on the wire.
std::string mapText(const Json& value);

// An optional text as JSON: the text, or null when it is absent.
Json textOrNull(const std::optional<std::string>& text);

}  // namespace drevik::models
