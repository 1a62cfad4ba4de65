#pragma once

#include "link/core/LinkError.h"

#include <stdexcept>
#include <string>

namespace drevik::link {

// A local inconsistency: a start request with nothing to start, a sign-in answer of the wrong
// shape, a call that produced no answer.
class GeneralError : public LinkError {
public:
    explicit GeneralError(const std::string& message) : LinkError(LinkErrorKind::local, message) {}
    std::string toString() const { return what(); }
};

}  // namespace drevik::link
