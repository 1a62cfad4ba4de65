#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/core/EnvelopeReader.h"
#include "link/core/RPCEnvelope.h"
#include "link/core/RPCTransport.h"

namespace drevik::link {

// Broadcasts the bodies of event envelopes to every listener; the stream ends, once and for all,
// when the transport reports a lost link.
class EventChannelDesktop {
public:
    using Listener = std::function<void(const Json& body)>;
    using EndListener = std::function<void()>;

    // Reads the events the reader hands out; learns of a lost link from the transport.
    EventChannelDesktop(RPCTransport& transport, EnvelopeReader& reader);
    ~EventChannelDesktop();
    EventChannelDesktop(const EventChannelDesktop&) = delete;
    EventChannelDesktop& operator=(const EventChannelDesktop&) = delete;

    // Listeners get every event body from now on, and `onEnd` when the stream closes.
    int listen(Listener onEvent, EndListener onEnd);
    void unlisten(int id);
    bool isClosed() const { return closed_; }

    // Broadcasts an event's body; answers, and bodies nested too deeply, are dropped.
    void handleEnvelope(const RPCResponseWrapper& envelope);
    // Reads one line and handles it as above; unreadable lines are ignored.
    void handleRawEvent(const std::string& line);
    void close();

private:
    struct Subscription {
        int id;
        Listener onEvent;
        EndListener onEnd;
    };

    RPCTransport& transport_;
    EnvelopeReader& reader_;
    int listenerId_;
    std::vector<Subscription> listeners_;
    int nextId_ = 1;
    bool closed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace drevik::link
