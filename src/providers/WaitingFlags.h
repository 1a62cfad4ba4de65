#pragma once

#include <QTimer>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace drevik::providers {

// Per-key "a start was asked and no route event has answered yet" flags, each ended by its own
// one-shot timer after the waiting time-out. The timers run on the UI thread and only clear a
// flag that is still set.
class WaitingFlags {
public:
    // `expired` runs with the key after a timer cleared its flag (the owner notifies its
    // listeners, of that key alone where it can).
    using Expired = std::function<void(const std::string& key)>;
    WaitingFlags(std::chrono::milliseconds timeout, Expired expired);
    ~WaitingFlags();

    // Sets the flag and (re)starts its timer.
    void start(const std::string& key);
    // Clears the flag and cancels its timer.
    void clear(const std::string& key);
    void clearAll();

    bool isWaiting(const std::string& key) const;
    bool any() const;
    const std::map<std::string, bool>& flags() const { return flags_; }

private:
    std::chrono::milliseconds timeout_;
    Expired expired_;
    std::map<std::string, bool> flags_;
    std::map<std::string, std::unique_ptr<QTimer>> timers_;
};

}  // namespace drevik::providers
