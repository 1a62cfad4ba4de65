#include "link/core/WritePipeThread.h"

#include "link/core/Utf16LeCodec.h"
#include "runtime/log/Logger.h"

namespace drevik::link {

void WritePipeThread::send(std::string line) {
    line += "\r\n";
    std::vector<std::uint8_t> bytes = Utf16LeCodec::encode(line);
    {
        std::lock_guard lock(mutex_);
        if (queue_.empty() && !writing_ && handle_ != PipeBackend::kInvalidHandle &&
            !stopRequested()) {
            // A failed write is left to the thread, which reports it as a lost link.
            const long written = backend_->tryWrite(handle_, bytes.data(), bytes.size());
            if (written == static_cast<long>(bytes.size())) {
                return;
            }
            if (written > 0) {
                bytes.erase(bytes.begin(), bytes.begin() + written);
            }
        }
        queue_.push_back(std::move(bytes));
    }
    wake();
}

void WritePipeThread::loop(PipeBackend::Handle handle) {
    {
        std::lock_guard lock(mutex_);
        handle_ = handle;
    }
    for (;;) {
        std::vector<std::uint8_t> bytes;
        {
            std::unique_lock lock(mutex_);
            writing_ = false;
            condition_.wait(lock, [this] { return stopRequested() || !queue_.empty(); });
            if (stopRequested()) {
                handle_ = PipeBackend::kInvalidHandle;
                return;
            }
            bytes = std::move(queue_.front());
            queue_.pop_front();
            writing_ = true;
        }
        if (!backend_->write(handle, bytes.data(), bytes.size())) {
            if (!stopRequested()) {
                log::logger().error("pipeTX Failed to send data, result = 0");
            }
            {
                std::lock_guard lock(mutex_);
                handle_ = PipeBackend::kInvalidHandle;
            }
            messages_.stop();
            return;
        }
    }
}

}  // namespace drevik::link
