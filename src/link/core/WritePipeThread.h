#pragma once

#include <deque>
#include <string>

#include "link/core/PipeThread.h"

namespace drevik::link {

// Writes lines to the service's receive pipe, whole and in the order they were sent, each
// followed by CR LF and encoded as UTF-16LE.
class WritePipeThread final : public PipeThread {
public:
    explicit WritePipeThread(std::shared_ptr<PipeBackend> backend)
        : PipeThread(std::move(backend), "pipeTX") {}
    ~WritePipeThread() override { stopAndJoin(); }

    // "send": queue one line without its end of line.
    void send(std::string line);

protected:
    void loop(PipeBackend::Handle handle) override;

private:
    std::deque<std::string> queue_;
};

}  // namespace drevik::link
