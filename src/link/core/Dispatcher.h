#pragma once

#include <functional>

namespace drevik::link {

// Carries a step from a pipe thread to the UI thread. The pipe threads share nothing else with
// the UI thread.
class Dispatcher {
public:
    virtual ~Dispatcher() = default;
    // Thread-safe; the step runs later on the UI thread, in the order of posting.
    virtual void post(std::function<void()> step) = 0;
};

}  // namespace drevik::link
