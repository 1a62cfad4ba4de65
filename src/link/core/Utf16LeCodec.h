#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drevik::link {

// The wire's text form: UTF-16 little-endian, no byte-order mark, no terminating zero. Inside the
// client text is UTF-8.
class Utf16LeCodec {
public:
    // UTF-8 to UTF-16LE bytes; invalid UTF-8 becomes U+FFFD.
    static std::vector<std::uint8_t> encode(std::string_view utf8);

    // Decodes a stream of chunks that may end anywhere, even inside a code unit or between the
    // two halves of a surrogate pair: the unfinished end waits for the next chunk. Lone
    // surrogates become U+FFFD.
    std::string decode(const std::uint8_t* bytes, std::size_t size);

private:
    std::optional<std::uint8_t> oddByte_;
    std::optional<char16_t> highSurrogate_;
};

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t codePoint);

}  // namespace drevik::link
