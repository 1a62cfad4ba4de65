#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "link/core/EnvelopeReader.h"
#include "link/core/MethodAnswer.h"
#include "link/core/RPCTransport.h"

namespace drevik::link {

// Request/response over the transport: every call gets a new request identifier and a pending
// entry, and is completed when the answer with that identifier arrives, in any order.
class MethodChannelDesktop {
public:
    // Runs once per call: with the answer, or with no answer and a reason when the channel was
    // discarded first.
    using Completion = std::function<void(std::optional<MethodAnswer> answer, std::string error)>;

    // Sends on the transport; reads the answers the reader hands out.
    MethodChannelDesktop(RPCTransport& transport, EnvelopeReader& reader);
    // Completes every pending call with an error rather than leave it waiting for ever.
    ~MethodChannelDesktop();
    MethodChannelDesktop(const MethodChannelDesktop&) = delete;
    MethodChannelDesktop& operator=(const MethodChannelDesktop&) = delete;

    // Sends the request envelope; returns its request identifier.
    std::string invokeMethod(const std::string& procedure, Json data, Completion done);
    // Completes the call an answer belongs to; events are left to the event channel.
    void handleEnvelope(RPCResponseWrapper& envelope);
    // Reads one line and handles it as above; unreadable lines are dropped.
    void handleResponse(const std::string& line);

    std::size_t pendingCount() const { return pending_.size(); }

private:
    RPCTransport& transport_;
    EnvelopeReader& reader_;
    int listenerId_;
    std::unordered_map<std::string, Completion> pending_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace drevik::link
