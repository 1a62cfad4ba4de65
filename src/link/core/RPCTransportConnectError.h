#pragma once

#include <stdexcept>
#include <string>

namespace drevik::link {

// The two service endpoints could not both be opened (or the peer failed the identity check).
class RPCTransportConnectError : public std::runtime_error {
public:
    explicit RPCTransportConnectError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace drevik::link
