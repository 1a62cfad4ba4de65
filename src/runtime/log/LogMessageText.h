#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drevik::log {

// Log messages carry text from outside (the service's answers and events): what reaches the
// terminal must neither steer it nor flood it.

// One message is cut after this many bytes.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{16} * 1024;

// The message as printed: control characters (C0, DEL, C1) become visible escapes such as \x1b
// or \u009b, bytes that are no UTF-8 become \xNN, and line breaks are kept only when asked for.
// Past kMaxMessageBytes the text is cut at a character boundary and ends with
// "… (N more characters)", N counting what was cut plus `charactersLeftOut`, the characters the
// caller already left out.
std::string printableMessage(std::string_view message, bool keepLineBreaks = false,
                             std::size_t charactersLeftOut = 0);

// The marker that ends a cut message.
std::string cutMarker(std::size_t charactersLeftOut);

// The number of characters (code points; a byte that is no UTF-8 counts as one) in `text`.
std::size_t characterCount(std::string_view text);

}  // namespace drevik::log
