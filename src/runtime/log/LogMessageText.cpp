/*
 * Turns message text from outside into text that is printable and bounded in length.
 * sequenceLength() decides where a character ends, and both the counting and the cutting step by
 * it, so the number in the cut marker matches what was left out.
 */
#include "runtime/log/LogMessageText.h"

#include <algorithm>
#include <cstdio>

namespace drevik::log {

namespace {

// The length of the well-formed UTF-8 sequence at `i`, or 0 when the byte there starts none.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrower range for the second byte shuts out overlong forms: E0 80 80 would spell a
        // character that fits in fewer bytes.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 needs at least 90 to avoid overlong forms; F4 stops at 8F because U+10FFFF is the
        // last code point.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text counts as malformed.
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        const unsigned char min = k == 1 ? low : 0x80;
        const unsigned char max = k == 1 ? high : 0xBF;
        if (next < min || next > max) {
            return 0;
        }
    }
    return length;
}

std::string escape(const char* format, unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        i += length == 0 ? 1 : length;
        ++count;
    }
    return count;
}

std::string cutMarker(std::size_t charactersLeftOut) {
    return "\u2026 (" + std::to_string(charactersLeftOut) + " more characters)";
}

std::string printableMessage(std::string_view message, bool keepLineBreaks,
                             std::size_t charactersLeftOut) {
    std::string out;
    out.reserve(std::min(message.size(), kMaxMessageBytes) + 32);
    std::size_t i = 0;
    while (i < message.size()) {
        const std::size_t length = sequenceLength(message, i);
        std::string piece;
        if (length == 0) {
            piece = escape("\\x%02x", static_cast<unsigned char>(message[i]));
        } else if (length == 1) {
            const auto c = static_cast<unsigned char>(message[i]);
            if ((c < 0x20 && !(keepLineBreaks && c == '\n')) || c == 0x7F) {
                piece = escape("\\x%02x", c);
            }
        } else if (length == 2 && static_cast<unsigned char>(message[i]) == 0xC2 &&
                   static_cast<unsigned char>(message[i + 1]) < 0xA0) {
            piece = escape("\\u%04x", static_cast<unsigned char>(message[i + 1]));
        }
        const std::size_t pieceSize = piece.empty() ? (length == 0 ? 1 : length) : piece.size();
        // The limit applies to the output, so DEL counts as the four bytes of its escape, which
        // goes in whole or not at all. The marker comes on top.
        if (out.size() + pieceSize > kMaxMessageBytes) {
            break;
        }
        if (piece.empty()) {
            out.append(message.substr(i, length));
        } else {
            out += piece;
        }
        i += length == 0 ? 1 : length;
    }
    // With 10 characters left here and 5 left out by the caller, the marker says 15.
    const std::size_t cut = i < message.size() ? characterCount(message.substr(i)) : 0;
    if (cut + charactersLeftOut > 0) {
        out += cutMarker(cut + charactersLeftOut);
    }
    return out;
}

}  // namespace drevik::log
