#pragma once

#include <stdexcept>
#include <string>

namespace drevik::link {

// A local inconsistency: a start request with nothing to start, a sign-in answer of the wrong
// shape, a call that produced no answer.
class GeneralError : public std::runtime_error {
public:
    explicit GeneralError(const std::string& message) : std::runtime_error(message) {}
    std::string toString() const { return what(); }
};

}  // namespace drevik::link
