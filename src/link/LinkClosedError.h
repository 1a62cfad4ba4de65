#pragma once

#include <stdexcept>
#include <string>

namespace drevik::link {

// The link was stopped or lost before a call's answer came.
class LinkClosedError : public std::runtime_error {
public:
    explicit LinkClosedError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace drevik::link
