/*
 * Strips spaces at both ends and then requires the parser to consume everything left, so " 1.5 "
 * gives 1.5 while "1.5x" or a blank text throws.
 */
#include "components/map/ParseDouble.h"

#include <charconv>
#include <cmath>

#include "components/map/MapFormatError.h"

namespace drevik::map {

double parseDouble(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    double value = 0.0;
    const auto* end = text.data() + text.size();
    const auto [rest, error] = std::from_chars(text.data(), end, value);
    // from_chars accepts "inf" and "nan" without an error, hence the separate finiteness test.
    if (text.empty() || error != std::errc{} || rest != end || !std::isfinite(value)) {
        throw MapFormatError("Invalid double");
    }
    return value;
}

}  // namespace drevik::map
