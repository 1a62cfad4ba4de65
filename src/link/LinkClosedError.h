#pragma once

#include "link/core/LinkError.h"

#include <stdexcept>
#include <string>

namespace drevik::link {

// The link was stopped or lost before a call's answer came.
class LinkClosedError : public LinkError {
public:
    explicit LinkClosedError(const std::string& message)
        : LinkError(LinkErrorKind::linkClosed, message) {}
};

}  // namespace drevik::link
