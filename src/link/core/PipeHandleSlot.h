#pragma once

#include <mutex>

#include "link/core/PipeBackend.h"

namespace drevik::link {

// One pipe handle shared by its thread (which closes it when its loop ends) and the stopping
// side (which cancels blocked I/O on it). A handle is cancelled only while open and closed once.
class PipeHandleSlot {
public:
    void set(PipeBackend::Handle handle) {
        std::lock_guard lock(mutex_);
        handle_ = handle;
    }
    void cancel(PipeBackend& backend) {
        std::lock_guard lock(mutex_);
        if (handle_ != PipeBackend::kInvalidHandle && !closed_) {
            backend.cancelIo(handle_);
        }
    }
    void closeOnce(PipeBackend& backend) {
        std::lock_guard lock(mutex_);
        if (handle_ != PipeBackend::kInvalidHandle && !closed_) {
            backend.close(handle_);
            closed_ = true;
        }
    }

private:
    std::mutex mutex_;
    PipeBackend::Handle handle_ = PipeBackend::kInvalidHandle;
    bool closed_ = false;
};

}  // namespace drevik::link
