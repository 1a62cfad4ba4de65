/*
 * Converts text both ways between UTF-8 and UTF-16LE bytes. Encoding keeps no state: each code
 * point is read from the UTF-8 text and appended as one or two units, low byte first. Decoding is
 * a small state machine whose leftovers, an odd byte and a high surrogate, live in the object
 * between calls. One object must therefore serve one stream, with its chunks passed in the order
 * they arrived.
 */
#include "link/core/Utf16LeCodec.h"

namespace drevik::link {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

void appendUnit(std::vector<std::uint8_t>& out, char16_t unit) {
    out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
    out.push_back(static_cast<std::uint8_t>(unit >> 8));
}

// Code points from U+10000 up need a surrogate pair. U+1F600 less 0x10000 is 0xF600; its upper
// bits give 0x3D and its low ten bits 0x200, so the units are D83D and DE00.
void appendCodePoint(std::vector<std::uint8_t>& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        appendUnit(out, static_cast<char16_t>(0xD800 + (cp >> 10)));
        appendUnit(out, static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        appendUnit(out, static_cast<char16_t>(cp));
    }
}

// Reads one UTF-8 sequence at text[i]; advances i. Malformed input yields U+FFFD.
char32_t readUtf8(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t cp = 0;
    // The smallest code point that needs this sequence length. A smaller result is an overlong
    // form: C0 80 decodes to 0, below 0x80, and is replaced.
    char32_t min = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte is not consumed, so it starts the next sequence. E2 82 41 yields
        // U+FFFD and then "A".
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            return kReplacement;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return kReplacement;
    }
    return cp;
}
}  // namespace

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::vector<std::uint8_t> Utf16LeCodec::encode(std::string_view utf8) {
    std::vector<std::uint8_t> out;
    // An upper bound: no input byte, valid or not, produces more than two output bytes.
    out.reserve(utf8.size() * 2);
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out.push_back(c);
            out.push_back(0);
            ++i;
            continue;
        }
        appendCodePoint(out, readUtf8(utf8, i));
    }
    return out;
}

std::string Utf16LeCodec::decode(const std::uint8_t* bytes, std::size_t size) {
    std::string out;
    out.reserve(size / 2 + 4);
    std::size_t i = 0;
    auto takeUnit = [&](char16_t unit) {
        if (highSurrogate_) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                const char32_t cp = 0x10000 +
                                    ((static_cast<char32_t>(*highSurrogate_) - 0xD800) << 10) +
                                    (unit - 0xDC00);
                highSurrogate_.reset();
                appendUtf8(out, cp);
                return;
            }
            // The high surrogate has no partner. It is replaced, and the current unit still goes
            // through the tests below, as it may be an ordinary character or a new high surrogate:
            // D83D 0041 gives U+FFFD and "A".
            highSurrogate_.reset();
            appendUtf8(out, kReplacement);
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            highSurrogate_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacement);
        } else if (unit < 0x80) {
            out.push_back(static_cast<char>(unit));
        } else {
            appendUtf8(out, unit);
        }
    };
    // The byte kept from the last chunk is the low half of a unit and the first new byte its high
    // half, so pairing then goes on from index 1. An empty chunk leaves the kept byte waiting.
    if (oddByte_ && size > 0) {
        takeUnit(static_cast<char16_t>(*oddByte_ | (bytes[0] << 8)));
        oddByte_.reset();
        i = 1;
    }
    for (; i + 1 < size; i += 2) {
        takeUnit(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    if (i < size) {
        oddByte_ = bytes[i];
    }
    return out;
}

}  // namespace drevik::link
