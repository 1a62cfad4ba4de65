#pragma once

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/log/Logger.h"

namespace drevik::link {

// One kind of service event and its subscribers, called in the order they subscribed.
template <typename Event>
class EventSource {
public:
    using Handler = std::function<void(const Event&)>;
    // Names one subscription, for ending it before its source goes.
    using Subscription = std::uint64_t;

    explicit EventSource(std::string name) : name_(std::move(name)) {}

    Subscription subscribe(Handler handler) {
        handlers_.emplace_back(++lastSubscription_, std::move(handler));
        return lastSubscription_;
    }
    // Subscribes `handler` for as long as `receiver` lives, as a Qt connection to a receiver
    // does: once it is gone the handler is no longer called, so no subscriber guards itself.
    template <typename Receiver>
    Subscription subscribe(Receiver* receiver,
                           std::function<void(Receiver&, const Event&)> handler) {
        QPointer<Receiver> alive(receiver);
        return subscribe([alive, handler = std::move(handler)](const Event& event) {
            if (alive) {
                handler(*alive, event);
            }
        });
    }
    // The others keep their order; an event being handed out still reaches this one.
    void unsubscribe(Subscription subscription) {
        std::erase_if(handlers_,
                      [subscription](const auto& entry) { return entry.first == subscription; });
    }
    void unsubscribeAll() { handlers_.clear(); }
    std::size_t subscriberCount() const { return handlers_.size(); }

    // A handler that throws is logged and the others still get the event. A handler may
    // subscribe or reset while the event is handed out: the ones subscribed now get it.
    void broadcast(const Event& event) const {
        const auto handlers = handlers_;
        for (const auto& [subscription, handler] : handlers) {
            try {
                handler(event);
            } catch (const std::exception& error) {
                log::logger().error(name_ + " subscriber failed: " + error.what());
            }
        }
    }

private:
    std::string name_;
    std::vector<std::pair<Subscription, Handler>> handlers_;
    Subscription lastSubscription_ = 0;
};

}  // namespace drevik::link
