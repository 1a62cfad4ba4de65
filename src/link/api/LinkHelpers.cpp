/*
 * Small conversions shared by the link code: JSON lists to texts, a private address test and a
 * threshold lookup. The address test splits the text at its dots and passes each piece through
 * parseInteger, whose exception reaches the caller.
 */
#include "link/api/LinkHelpers.h"

#include <stdexcept>
#include <string_view>

#include "link/core/ServiceEvents.h"
#include "models/JsonText.h"

namespace drevik::link {

std::vector<std::string> listDynamicToListString(const models::Json& list) {
    std::vector<std::string> texts;
    // Anything but an array gives an empty list rather than an error.
    if (!list.is_array()) {
        return texts;
    }
    texts.reserve(list.size());
    for (const models::Json& item : list) {
        texts.push_back(models::textForm(item));
    }
    return texts;
}

namespace {
// An optional sign and decimal digits; the value saturates, which is enough to compare it with
// the few small numbers below.
long long parseInteger(std::string_view piece) {
    std::string_view digits = piece;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty()) {
        throw std::invalid_argument("Not an integer: \"" + std::string(piece) + "\"");
    }
    long long value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            throw std::invalid_argument("Not an integer: \"" + std::string(piece) + "\"");
        }
        // Once the value exceeds 100,000 it stops growing, so it stays at or below 1,000,009 and
        // cannot overflow. "99999999999" stops at 999999, while the remaining characters are still
        // checked to be digits.
        value = value > 100'000 ? value : value * 10 + (c - '0');
    }
    return negative ? -value : value;
}
}  // namespace

bool isPrivateIp(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    std::vector<long long> pieces;
    std::string_view rest = text;
    while (true) {
        const auto dot = rest.find('.');
        // Without a further dot, substr takes the whole rest. A trailing dot leaves an empty last
        // piece, which throws.
        pieces.push_back(parseInteger(rest.substr(0, dot)));
        if (dot == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(dot + 1);
    }
    // The count is tested after all pieces are parsed, so "10.0" returns false but "10.x" throws.
    if (pieces.size() != 4) {
        return false;
    }
    return pieces[0] == 10 || (pieces[0] == 172 && pieces[1] >= 16 && pieces[1] <= 31) ||
           (pieces[0] == 192 && pieces[1] == 168);
}

ConsumptionThreshold thresholdFromString(const std::string& text) {
    return consumptionThresholdFromText(text);
}

}  // namespace drevik::link
