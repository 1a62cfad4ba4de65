/*
 * Tracks by key which starts are still waiting for an answer, and gives each wait a time limit. A
 * flag and its timer are kept apart: flags stay in the map as false once ended, and timers are
 * reused by the next start.
 */
#include "providers/WaitingFlags.h"

#include <algorithm>

namespace drevik::providers {

WaitingFlags::WaitingFlags(std::chrono::milliseconds timeout, Expired expired)
    : timeout_(timeout), expired_(std::move(expired)) {}

WaitingFlags::~WaitingFlags() = default;

void WaitingFlags::start(const std::string& key) {
    flags_[key] = true;
    auto& timer = timers_[key];
    if (!timer) {
        // One timer per key for the flags' whole life, so no timer is ever deleted from inside its
        // own timeout.
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &QTimer::timeout, [this, key] {
            if (isWaiting(key)) {
                flags_[key] = false;
                // The flag is already false here, so the callback sees the key as no longer
                // waiting.
                if (expired_) {
                    expired_(key);
                }
            }
        });
    }
    // Starting a running timer begins its time again: with a limit of 10 s, a second start after 6
    // s expires 16 s after the first.
    timer->start(timeout_);
}

void WaitingFlags::clear(const std::string& key) {
    flags_[key] = false;
    if (const auto it = timers_.find(key); it != timers_.end()) {
        it->second->stop();
    }
}

void WaitingFlags::clearAll() {
    for (auto& [key, flag] : flags_) {
        flag = false;
    }
    for (auto& [key, timer] : timers_) {
        timer->stop();
    }
}

bool WaitingFlags::isWaiting(const std::string& key) const {
    const auto it = flags_.find(key);
    return it != flags_.end() && it->second;
}

bool WaitingFlags::any() const {
    return std::any_of(flags_.begin(), flags_.end(),
                       [](const auto& entry) { return entry.second; });
}

}  // namespace drevik::providers
