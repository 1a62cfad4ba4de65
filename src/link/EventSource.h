#pragma once

#include <QObject>
#include <QPointer>

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "runtime/log/Logger.h"

namespace drevik::link {

// One kind of service event and its subscribers, called in the order they subscribed.
template <typename Event>
class EventSource {
public:
    using Handler = std::function<void(const Event&)>;

    explicit EventSource(std::string name) : name_(std::move(name)) {}

    void subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    // Subscribes `handler` for as long as `receiver` lives, as a Qt connection to a receiver
    // does: once it is gone the handler is no longer called, so no subscriber guards itself.
    template <typename Receiver>
    void subscribe(Receiver* receiver, std::function<void(Receiver&, const Event&)> handler) {
        QPointer<Receiver> alive(receiver);
        handlers_.push_back([alive, handler = std::move(handler)](const Event& event) {
            if (alive) {
                handler(*alive, event);
            }
        });
    }
    void unsubscribeAll() { handlers_.clear(); }
    std::size_t subscriberCount() const { return handlers_.size(); }

    // A handler that throws is logged and the others still get the event. A handler may
    // subscribe or reset while the event is handed out: the ones subscribed now get it.
    void broadcast(const Event& event) const {
        const std::vector<Handler> handlers = handlers_;
        for (const Handler& handler : handlers) {
            try {
                handler(event);
            } catch (const std::exception& error) {
                log::logger().error(name_ + " subscriber failed: " + error.what());
            }
        }
    }

private:
    std::string name_;
    std::vector<Handler> handlers_;
};

}  // namespace drevik::link
