#pragma once

#include <deque>
#include <string>
#include <vector>

#include "link/core/PipeThread.h"

namespace drevik::link {

// Writes lines to the service's receive pipe, whole and in the order they were sent, each
// followed by CR LF and encoded as UTF-16LE.
//
// When nothing is queued or being written, the caller writes the line itself as far as the pipe
// takes it without blocking, and the thread writes only what is left: a request then reaches the
// service without waking a second thread, and a full pipe still never blocks the caller.
class WritePipeThread final : public PipeThread {
public:
    explicit WritePipeThread(std::shared_ptr<PipeBackend> backend)
        : PipeThread(std::move(backend), "pipeTX") {}
    ~WritePipeThread() override { stopAndJoin(); }

    // "send": one line without its end of line.
    void send(std::string line);

protected:
    void loop(PipeBackend::Handle handle) override;

private:
    std::deque<std::vector<std::uint8_t>> queue_;
    PipeBackend::Handle handle_ = PipeBackend::kInvalidHandle;  // set while the loop runs
    bool writing_ = false;  // the thread is writing bytes it took from the queue
};

}  // namespace drevik::link
