#pragma once

#include <stdexcept>
#include <string>

namespace drevik::providers {

// A page change the router refused while a route runs; its text is the one the user is shown.
class NavigateError : public std::runtime_error {
public:
    explicit NavigateError(const std::string& message) : std::runtime_error(message) {}

    std::string toString() const { return what(); }
};

}  // namespace drevik::providers
