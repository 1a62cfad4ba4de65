#include "link/core/EventChannelDesktop.h"

#include "runtime/log/Logger.h"

namespace drevik::link {

EventChannelDesktop::EventChannelDesktop(RPCTransport& transport)
    : transport_(transport),
      receiverId_(transport.onReceive([this](const std::string& line) { handleRawEvent(line); })) {
    transport.onDisconnectFromServer([this] { close(); });
}

EventChannelDesktop::~EventChannelDesktop() {
    *alive_ = false;
    transport_.removeReceiver(receiverId_);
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
    // Answers far outnumber events and can be megabytes long: a line whose type is "event" must
    // spell the word, or escape it.
    if (line.find("event") == std::string::npos && line.find("\\u") == std::string::npos) {
        return;
    }
    RPCResponseWrapper envelope;
    try {
        envelope = RPCResponseWrapper::fromLine(line);
    } catch (const EnvelopeDecodeError&) {
        return;  // the method channel reports unreadable lines
    }
    if (envelope.type != RPCContentType::event) {
        return;
    }
    const std::weak_ptr<bool> alive = alive_;
    const auto snapshot = listeners_;
    for (const Subscription& subscription : snapshot) {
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
