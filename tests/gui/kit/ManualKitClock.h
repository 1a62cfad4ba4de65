/*
 * Gives tests a clock they move by hand. createTimer() hands ownership of a timer to the caller
 * while the clock keeps a plain pointer, which the timer removes when it is destroyed, so the
 * clock must outlive its timers. Starting a timer stamps it with a due time and a running number,
 * and advance() uses both to choose what to fire next, inside the call itself.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "components/kit/KitClock.h"

namespace drevik::test {

// A clock whose time moves only when the test says so: advance() fires every timer that falls
// due, in time order, as the real clock would over that span.
class ManualKitClock : public components::KitClock {
public:
    using Ms = std::chrono::milliseconds;

    std::unique_ptr<components::KitTimer> createTimer() override {
        auto timer = std::make_unique<Timer>(*this);
        timers_.push_back(timer.get());
        return timer;
    }

    void advance(Ms span) {
        const Ms end = now_ + span;
        while (true) {
            // Searched afresh after each callback, because a callback may start, stop, create or
            // destroy timers.
            Timer* next = nullptr;
            for (Timer* timer : timers_) {
                if (timer->active && timer->due <= end &&
                    (!next || timer->due < next->due ||
                     (timer->due == next->due && timer->order < next->order))) {
                    next = timer;
                }
            }
            if (!next) {
                break;
            }
            // Callbacks see the time they were due: with a repeating 1000 ms timer started at 0,
            // advance(2500 ms) fires at 1000 and 2000, then ends at 2500.
            now_ = next->due;
            if (next->repeating) {
                next->due = now_ + next->interval;
            } else {
                next->active = false;
            }
            // A copy, since the callback may restart or destroy its own timer and so replace the
            // function while it runs.
            auto fire = next->fire;
            fire();
        }
        now_ = end;
    }

    void advanceSeconds(int seconds) { advance(std::chrono::seconds(seconds)); }
    Ms now() const { return now_; }
    int activeTimers() const {
        return int(std::count_if(timers_.begin(), timers_.end(),
                                 [](const Timer* t) { return t->active; }));
    }

private:
    struct Timer : components::KitTimer {
        explicit Timer(ManualKitClock& clock) : clock(clock) {}
        ~Timer() override {
            auto& list = clock.timers_;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        }
        void start(Ms newInterval, bool repeat, std::function<void()> callback) override {
            interval = newInterval;
            repeating = repeat;
            fire = std::move(callback);
            due = clock.now_ + interval;
            order = clock.nextOrder_++;
            active = true;
        }
        void stop() override { active = false; }
        bool isActive() const override { return active; }

        ManualKitClock& clock;
        Ms interval{0};
        Ms due{0};
        bool repeating = false;
        bool active = false;
        unsigned long order = 0;
        std::function<void()> fire;
    };

    Ms now_{0};
    unsigned long nextOrder_ = 0;
    std::vector<Timer*> timers_;
};

}  // namespace drevik::test
