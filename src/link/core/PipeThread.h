#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "link/core/PipeBackend.h"
#include "link/core/PipeHandleSlot.h"

namespace drevik::link {

// One background thread that owns one pipe end: it opens the pipe (trying again for a moment
// while it fails), reports "started" and "ready", runs its loop and reports "stop" when a read or
// write fails. Everything it reports goes through the message callbacks, which post to the UI
// thread.
class PipeThread {
public:
    struct Messages {
        std::function<void(PipeBackend::Handle)> started;
        std::function<void()> error;
        std::function<void(PipeBackend::Handle)> ready;
        std::function<void(std::string chunk)> recv;
        std::function<void()> stop;
    };

    PipeThread(std::shared_ptr<PipeBackend> backend, std::string logName);
    virtual ~PipeThread();
    PipeThread(const PipeThread&) = delete;
    PipeThread& operator=(const PipeThread&) = delete;

    // The thread's orders ("args"): open this existing pipe.
    void start(std::string pipeName, Messages messages);
    // Sets the stop flag, then cancels the blocked I/O until the thread has left (a cancel issued
    // before the blocking call starts catches nothing), and joins it.
    void stopAndJoin();

protected:
    virtual void loop(PipeBackend::Handle handle) = 0;
    bool stopRequested() const { return stopFlag_.load(); }
    // Sleeps, waking early on a stop; false when a stop was asked for.
    bool pause(std::chrono::milliseconds duration);
    // Sleeps until the given time, waking early on a stop; false when a stop was asked for.
    bool pauseUntil(std::chrono::steady_clock::time_point until);
    // Wakes the thread if it waits for work; called with the lock of mutex_ not held.
    void wake() { condition_.notify_all(); }

    std::shared_ptr<PipeBackend> backend_;
    std::string logName_;
    Messages messages_;
    std::mutex mutex_;
    std::condition_variable condition_;

private:
    void run(std::string pipeName);
    // Opens the pipe, trying again as the tuning says while it fails; kInvalidHandle with the
    // last reason when it never opened or a stop was asked for.
    PipeBackend::Handle openRetrying(const std::string& pipeName, std::string& reason);

    PipeHandleSlot slot_;
    std::atomic<bool> stopFlag_{false};
    std::atomic<bool> exited_{false};
    std::thread thread_;
};

}  // namespace drevik::link
