/*
 * Hands lines from any sending thread to one loop that writes them to the pipe. The queue is
 * shared under the mutex, and the loop sleeps until a line arrives or a stop is requested.
 */
#include "link/core/WritePipeThread.h"

#include "link/core/Utf16LeCodec.h"
#include "runtime/log/Logger.h"

namespace drevik::link {

void WritePipeThread::send(std::string line) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(line));
    }
    wake();
}

void WritePipeThread::loop(PipeBackend::Handle handle) {
    for (;;) {
        std::string line;
        {
            std::unique_lock lock(mutex_);
            condition_.wait(lock, [this] { return stopRequested() || !queue_.empty(); });
            // Stop comes before the queue: lines still waiting are not written.
            if (stopRequested()) {
                return;
            }
            line = std::move(queue_.front());
            queue_.pop_front();
        }
        // The lock is already released here, so a slow write doesn't hold up send. "ok" leaves as
        // 8 bytes: two letters, CR and LF, two bytes each.
        line += "\r\n";
        const std::vector<std::uint8_t> bytes = Utf16LeCodec::encode(line);
        if (!backend_->write(handle, bytes.data(), bytes.size())) {
            // A write that fails during a stop is expected and is not logged.
            if (!stopRequested()) {
                log::logger().error("pipeTX Failed to send data, result = 0");
            }
            messages_.stop();
            return;
        }
    }
}

}  // namespace drevik::link
