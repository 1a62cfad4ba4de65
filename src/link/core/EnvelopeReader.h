#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "link/core/Dispatcher.h"
#include "link/core/RPCEnvelope.h"
#include "link/core/RPCTransport.h"

namespace drevik::link {

// Reads every line the transport delivers into an envelope, once, and hands it to the listeners
// in the order the lines arrived. A long line (a full log can be tens of megabytes) is read on a
// background thread, so the UI thread keeps painting meanwhile; the lines behind it wait for it,
// so an event sent after a large answer is still handled after that answer.
class EnvelopeReader {
public:
    using Listener = std::function<void(RPCResponseWrapper& envelope)>;

    // Lines longer than this are read off the UI thread; shorter ones take well under a
    // millisecond, less than handing them over would.
    static constexpr std::size_t kBackgroundLineBytes = std::size_t{256} * 1024;

    EnvelopeReader(RPCTransport& transport, Dispatcher& dispatcher);
    // Abandons a background read under way and waits for its thread.
    ~EnvelopeReader();
    EnvelopeReader(const EnvelopeReader&) = delete;
    EnvelopeReader& operator=(const EnvelopeReader&) = delete;

    // Every listener gets every readable envelope, answers and events alike; unreadable lines are
    // logged and dropped.
    int listen(Listener listener);
    void unlisten(int id);

    // Lines received but not yet handed out.
    std::size_t waitingLines() const { return queue_.size(); }

private:
    struct Entry {
        std::string line;
        std::optional<RPCResponseWrapper> envelope;
        std::string error;
        bool read = false;
    };

    void onLine(const std::string& line);
    void pump();
    void readInBackground(std::shared_ptr<Entry> entry);
    void deliver(Entry& entry);
    static void read(Entry& entry, const std::atomic<bool>* cancel);

    RPCTransport& transport_;
    Dispatcher& dispatcher_;
    RPCTransport::ReceiverId receiverId_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextId_ = 1;
    std::deque<std::shared_ptr<Entry>> queue_;
    bool pumping_ = false;
    bool backgroundBusy_ = false;
    std::atomic<bool> cancel_{false};
    std::thread worker_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace drevik::link
