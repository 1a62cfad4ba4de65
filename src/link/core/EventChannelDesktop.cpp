/*
 * Passes event bodies to subscribers until the link is lost. Envelopes arrive from the reader at
 * handleEnvelope, or as text at handleRawEvent, which decodes them and takes the same path. A
 * disconnect reported by the transport runs close(), which ends the stream. Callbacks may
 * subscribe, unsubscribe or destroy the channel, so both loops walk a copy of the list and watch a
 * weak pointer to alive_.
 */
#include "link/core/EventChannelDesktop.h"

#include "runtime/log/Logger.h"

namespace drevik::link {

EventChannelDesktop::EventChannelDesktop(RPCTransport& transport, EnvelopeReader& reader)
    : transport_(transport),
      reader_(reader),
      listenerId_(
          reader.listen([this](RPCResponseWrapper& envelope) { handleEnvelope(envelope); })) {
    transport.onDisconnectFromServer([this] { close(); });
}

// Both references are used here, so the reader and the transport must outlive the channel.
EventChannelDesktop::~EventChannelDesktop() {
    *alive_ = false;
    reader_.unlisten(listenerId_);
    transport_.onDisconnectFromServer(nullptr);
}

int EventChannelDesktop::listen(Listener onEvent, EndListener onEnd) {
    const int id = nextId_++;
    listeners_.push_back({id, std::move(onEvent), std::move(onEnd)});
    return id;
}

void EventChannelDesktop::unlisten(int id) {
    std::erase_if(listeners_, [id](const Subscription& s) { return s.id == id; });
}

void EventChannelDesktop::handleRawEvent(const std::string& line) {
    if (closed_) {
        return;
    }
    try {
        handleEnvelope(RPCResponseWrapper::fromLine(line));
    } catch (const EnvelopeDecodeError&) {
        // Unreadable lines are reported where they are read for the answers.
    }
}

void EventChannelDesktop::handleEnvelope(const RPCResponseWrapper& envelope) {
    if (closed_ || envelope.type != RPCContentType::event) {
        return;
    }
    if (envelope.nestedTooDeeply) {
        log::logger().warning("EventChannelDesktop: dropping an event nested too deeply");
        return;
    }
    const std::weak_ptr<bool> alive = alive_;
    const auto snapshot = listeners_;
    for (const Subscription& subscription : snapshot) {
        // Expiry is tested first: closed_ is a member and cannot be read once a listener has
        // destroyed the channel.
        if (alive.expired() || closed_) {
            return;
        }
        subscription.onEvent(envelope.data);
    }
}

void EventChannelDesktop::close() {
    if (closed_) {
        return;
    }
    // Set before the callbacks run, so a nested close() returns at once and a broadcast under way
    // stops.
    closed_ = true;
    const std::weak_ptr<bool> alive = alive_;
    const auto snapshot = listeners_;
    for (const Subscription& subscription : snapshot) {
        if (alive.expired()) {
            return;
        }
        if (subscription.onEnd) {
            subscription.onEnd();
        }
    }
}

}  // namespace drevik::link
