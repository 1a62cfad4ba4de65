#pragma once

#include <atomic>
#include <cstddef>
#include <string_view>

#include "link/core/RPCEnvelope.h"

namespace drevik::link {

// What a bounded parse found besides the value.
struct BoundedParseResult {
    Json value;                    // discarded when the text is no JSON or the parse was cancelled
    bool nestedTooDeeply = false;  // parts deeper than the limit were left out of `value`
    bool cancelled = false;
};

// Parses JSON text from the service without ever nesting a value deeper than `maxDepth`
// containers: freeing, copying or writing a value recurses once per level, so a line of a hundred
// thousand brackets must never become one. Deeper parts are skipped (an object member keeps its
// key with null, a list item is left out) and reported, so the envelope around them still reads.
// The parse itself does not recurse. `cancel`, when given, ends the parse early once set.
BoundedParseResult parseJsonBounded(std::string_view text, std::size_t maxDepth,
                                    const std::atomic<bool>* cancel = nullptr);

}  // namespace drevik::link
