/*
 * Turns received lines into envelopes and hands them to the listeners in order of arrival. onLine
 * queues a line, and pump reads and delivers from the front. A line longer than
 * kBackgroundLineBytes is decoded on a worker thread, and delivery waits until the dispatcher
 * calls pump again. A listener may destroy the reader, so a weak pointer to alive_ is checked
 * before members are touched again.
 */
#include "link/core/EnvelopeReader.h"

#include "runtime/log/Logger.h"

namespace drevik::link {

EnvelopeReader::EnvelopeReader(RPCTransport& transport, Dispatcher& dispatcher)
    : transport_(transport),
      dispatcher_(dispatcher),
      receiverId_(transport.onReceive([this](const std::string& line) { onLine(line); })) {}

EnvelopeReader::~EnvelopeReader() {
    *alive_ = false;
    // Detaching comes first, so that no new line can start a worker. The join is needed because
    // the running thread uses this object.
    transport_.removeReceiver(receiverId_);
    cancel_ = true;
    if (worker_.joinable()) {
        worker_.join();
    }
}

int EnvelopeReader::listen(Listener listener) {
    const int id = nextId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void EnvelopeReader::unlisten(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void EnvelopeReader::onLine(const std::string& line) {
    auto entry = std::make_shared<Entry>();
    entry->line = line;
    queue_.push_back(std::move(entry));
    pump();
}

void EnvelopeReader::pump() {
    // A listener may deliver the next line itself (a nested event loop); the outer pump goes on.
    if (pumping_) {
        return;
    }
    pumping_ = true;
    const std::weak_ptr<bool> alive = alive_;
    while (!queue_.empty() && !backgroundBusy_) {
        std::shared_ptr<Entry> entry = queue_.front();
        if (!entry->read) {
            if (entry->line.size() > kBackgroundLineBytes) {
                // The entry stays at the front, so a short line behind it cannot overtake it.
                readInBackground(entry);
                break;
            }
            read(*entry, nullptr);
        }
        // Popped before delivery, because queue_ may be gone afterwards; the local entry keeps the
        // envelope alive.
        queue_.pop_front();
        deliver(*entry);
        if (alive.expired()) {
            return;
        }
    }
    pumping_ = false;
}

void EnvelopeReader::readInBackground(std::shared_ptr<Entry> entry) {
    backgroundBusy_ = true;
    // Assigning to a std::thread that is still joinable would terminate the program.
    if (worker_.joinable()) {
        worker_.join();  // the previous read has posted its result and is leaving
    }
    const std::weak_ptr<bool> alive = alive_;
    worker_ = std::thread([this, alive, entry = std::move(entry)] {
        read(*entry, &cancel_);
        if (cancel_) {
            return;
        }
        dispatcher_.post([this, alive] {
            if (alive.expired()) {
                return;
            }
            backgroundBusy_ = false;
            pump();
        });
    });
}

void EnvelopeReader::read(Entry& entry, const std::atomic<bool>* cancel) {
    try {
        entry.envelope = RPCResponseWrapper::fromLine(entry.line, cancel);
    } catch (const EnvelopeDecodeError& error) {
        entry.error = error.what();
    } catch (const std::exception& error) {
        // The builder refuses sizes it cannot hold; the line is as unreadable as any other.
        entry.error = error.what();
    }
    // Set after a failure too; deliver then finds no envelope and logs the error.
    entry.read = true;
    // The text is no longer needed, and may be tens of megabytes.
    std::string().swap(entry.line);
}

void EnvelopeReader::deliver(Entry& entry) {
    if (!entry.envelope) {
        log::logger().warning("EnvelopeReader: dropping unreadable line (" + entry.error + ")");
        return;
    }
    const std::weak_ptr<bool> alive = alive_;
    // A copy keeps the loop valid when a listener calls listen or unlisten, or destroys the
    // reader.
    const auto snapshot = listeners_;
    for (const auto& [id, listener] : snapshot) {
        if (alive.expired()) {
            return;
        }
        listener(*entry.envelope);
    }
}

}  // namespace drevik::link
