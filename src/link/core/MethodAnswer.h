#pragma once

#include <optional>
#include <string>

#include "link/core/RPCEnvelope.h"

namespace drevik::link {

// What a call gets back: the answer's body (null when absent) and, only when the answer carried
// one, its error class. Kept as a parsed value so a large answer is parsed once.
struct MethodAnswer {
    Json data;
    std::optional<RPCErrorClass> errorClass;
    // The body nested too deeply to be read; `data` lacks those parts.
    bool nestedTooDeeply = false;

    // The text form: an object with "data" and, when present, "errorClass".
    std::string toJsonText() const;
};

}  // namespace drevik::link
