#pragma once

#include <cstddef>
#include <string>

#include "models/Json.h"

namespace drevik::link {

// The start of a value's compact JSON text, for a log line: a 20 MB answer is neither written
// whole nor built as a 20 MB string just to be cut.
struct BoundedJsonText {
    std::string text;                   // at most the asked-for bytes, cut at a character boundary
    std::size_t charactersLeftOut = 0;  // characters of the full text that `text` lacks
};

BoundedJsonText boundedJsonText(const models::Json& json, std::size_t maxBytes);

}  // namespace drevik::link
