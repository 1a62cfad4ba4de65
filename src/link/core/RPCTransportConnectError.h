#pragma once

#include "link/core/LinkError.h"

#include <stdexcept>
#include <string>

namespace drevik::link {

// The two service endpoints could not both be opened (or the peer failed the identity check).
class RPCTransportConnectError : public LinkError {
public:
    explicit RPCTransportConnectError(const std::string& message)
        : LinkError(LinkErrorKind::transport, message) {}
};

}  // namespace drevik::link
