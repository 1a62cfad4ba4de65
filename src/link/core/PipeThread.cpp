/*
 * Runs the life of one pipe on its own thread: open with retries, report, pause, then hand over to
 * the subclass's loop(). Stopping works from another thread through two channels, a flag with a
 * condition variable for sleeps and a repeated cancel for blocked I/O. The thread closes its own
 * handle and sets exited_ last, which is what stopAndJoin waits for.
 */
#include "link/core/PipeThread.h"

#include "config/BuildConfig.h"
#include "runtime/log/Logger.h"

namespace drevik::link {

namespace {
constexpr std::chrono::milliseconds kCancelRetry{2};
}  // namespace

PipeThread::PipeThread(std::shared_ptr<PipeBackend> backend, std::string logName)
    : backend_(std::move(backend)), logName_(std::move(logName)) {}

// A subclass has to stop the thread in its own destructor, since its members and its loop() are
// gone by the time this one runs.
PipeThread::~PipeThread() {
    stopAndJoin();
}

void PipeThread::start(std::string pipeName, Messages messages) {
    // Stored before the thread exists, so run() can read the callbacks without a lock.
    messages_ = std::move(messages);
    thread_ = std::thread(&PipeThread::run, this, std::move(pipeName));
}

void PipeThread::stopAndJoin() {
    {
        // The lock matters although the flag is atomic: without it the notify could fall between a
        // sleeper's check of the flag and its wait, and be missed.
        std::lock_guard lock(mutex_);
        stopFlag_ = true;
    }
    condition_.notify_all();
    // Covers a thread that was never started and a second call after the join.
    if (!thread_.joinable()) {
        return;
    }
    while (!exited_.load()) {
        slot_.cancel(*backend_);
        std::unique_lock lock(mutex_);
        condition_.wait_for(lock, kCancelRetry, [this] { return exited_.load(); });
    }
    thread_.join();
}

bool PipeThread::pause(std::chrono::milliseconds duration) {
    std::unique_lock lock(mutex_);
    if (duration.count() > 0) {
        condition_.wait_for(lock, duration, [this] { return stopFlag_.load(); });
    }
    return !stopFlag_.load();
}

bool PipeThread::pauseUntil(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mutex_);
    condition_.wait_until(lock, until, [this] { return stopFlag_.load(); });
    return !stopFlag_.load();
}

PipeBackend::Handle PipeThread::openRetrying(const std::string& pipeName, std::string& reason) {
    const config::PipeTuning tuning = config::pipeTuning();
    const auto giveUp = std::chrono::steady_clock::now() + tuning.openRetryFor;
    PipeBackend::Handle handle = backend_->open(pipeName, reason);
    // A service that is still creating its other pipe is not yet an absent one.
    while (handle == PipeBackend::kInvalidHandle &&
           std::chrono::steady_clock::now() + tuning.openRetryEvery <= giveUp &&
           pause(tuning.openRetryEvery)) {
        reason.clear();
        handle = backend_->open(pipeName, reason);
    }
    return handle;
}

void PipeThread::run(std::string pipeName) {
    std::string reason;
    const PipeBackend::Handle handle = openRetrying(pipeName, reason);
    if (handle == PipeBackend::kInvalidHandle) {
        log::logger().error("Failed to CreateFile, result = -1 (" + pipeName + ": " + reason + ")");
    }
    slot_.set(handle);
    log::logger().debug(logName_ + " = " + std::to_string(handle) + ", name = " + pipeName);
    // Reported even when the open failed, with kInvalidHandle, and followed by error().
    messages_.started(handle);
    if (handle == PipeBackend::kInvalidHandle) {
        messages_.error();
    } else if (pause(config::pipeTuning().pauseBeforeReady)) {
        messages_.ready(handle);
        loop(handle);
    }
    slot_.closeOnce(*backend_);
    {
        std::lock_guard lock(mutex_);
        exited_ = true;
    }
    // The members are still alive here, because stopAndJoin has yet to join this thread.
    condition_.notify_all();
}

}  // namespace drevik::link
