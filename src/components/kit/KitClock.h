#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace drevik::components {

// One timer of a KitClock. Dropping it cancels it.
class KitTimer {
public:
    virtual ~KitTimer() = default;
    // Restarts the timer (cancelling a previous start): `fire` runs after `interval`, and again
    // every `interval` when `repeating`.
    virtual void start(std::chrono::milliseconds interval, bool repeating,
                       std::function<void()> fire) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// Where the kit's controls get their timers, so that tests can drive time by hand instead of
// waiting for it. Controls use the system clock unless they are given another.
class KitClock {
public:
    virtual ~KitClock() = default;
    virtual std::unique_ptr<KitTimer> createTimer() = 0;

    // Timers on the user-interface thread's event loop.
    static KitClock& system();
};

}  // namespace drevik::components
