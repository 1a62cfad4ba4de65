#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "link/core/Dispatcher.h"

namespace drevik::test {

// The UI thread of the Qt-free link tests: steps posted by the pipe threads queue up here and run
// when the test pumps them.
class QueueDispatcher final : public link::Dispatcher {
public:
    void post(std::function<void()> step) override {
        {
            std::lock_guard lock(mutex_);
            steps_.push_back(std::move(step));
        }
        condition_.notify_all();
    }

    // Runs posted steps until the condition holds or the time is up; returns the condition.
    template <typename Condition>
    bool pumpUntil(Condition condition,
                   std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!condition()) {
            std::function<void()> step;
            {
                std::unique_lock lock(mutex_);
                if (!condition_.wait_until(lock, deadline, [this] { return !steps_.empty(); })) {
                    return condition();
                }
                step = std::move(steps_.front());
                steps_.pop_front();
            }
            step();
        }
        return true;
    }

    // Runs whatever arrives during the given time.
    void pumpFor(std::chrono::milliseconds duration) {
        const auto deadline = std::chrono::steady_clock::now() + duration;
        pumpUntil([&] { return std::chrono::steady_clock::now() >= deadline; }, duration);
    }

private:
    std::mutex mutex_;
    std::condition_variable condition_;
    std::deque<std::function<void()>> steps_;
};

}  // namespace drevik::test
