#pragma once

#include <stdexcept>
#include <string>

namespace drevik::map {

// Map data that cannot be read: a number that does not parse, a missing key, malformed JSON.
class MapFormatError : public std::runtime_error {
public:
    explicit MapFormatError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace drevik::map
