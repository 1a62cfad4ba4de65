#pragma once

#include <string_view>

#include "sim/SimReply.h"

namespace drevik::sim {

// Parses text from outside (a request line, a file on disk) with a limit on how deeply its arrays
// and objects nest. Writing or freeing a value recurses once per level, so a line of a few hundred
// thousand brackets would overflow the stack long after it was read; the protocol's bodies and the
// service's own files never nest more than a few levels.
class BoundedJson {
public:
    static constexpr int kMaxDepth = 64;

    // The value, or a discarded value when the text is no JSON. `tooDeep` tells whether parts
    // nested beyond the limit were left out (the value is then incomplete and must not be used).
    static Json parse(std::string_view text, bool& tooDeep);
};

}  // namespace drevik::sim
