#pragma once

#include <functional>
#include <optional>
#include <string>

#include "link/core/RPCTransportConnectError.h"

namespace drevik::link {

// Moves lines of text between the client and the service. Everything here is called, and every
// callback runs, on the UI thread.
class RPCTransport {
public:
    using Receiver = std::function<void(const std::string& line)>;
    using ReceiverId = int;
    using StartCallback = std::function<void(std::optional<RPCTransportConnectError> error)>;

    virtual ~RPCTransport() = default;

    // Opens both endpoints; the callback runs once, when both are ready or when either failed.
    virtual void start(StartCallback done) = 0;
    // Writes one line (without its end of line); dropped with a debug line when not ready.
    virtual void send(std::string line) = 0;
    virtual ReceiverId onReceive(Receiver receiver) = 0;
    virtual void removeReceiver(ReceiverId id) = 0;
    // Called once when the link is lost; never for a stop the client asked for. The last
    // registration wins.
    virtual void onDisconnectFromServer(std::function<void()> handler) = 0;
    // Forgets every receiver and ends both pipe threads.
    virtual void stop() = 0;
};

}  // namespace drevik::link
