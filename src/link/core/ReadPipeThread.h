#pragma once

#include "link/core/PipeThread.h"

namespace drevik::link {

// Reads the service's transmit pipe in chunks of the configured size, decodes them and posts each
// as "recv", pausing after every chunk.
class ReadPipeThread final : public PipeThread {
public:
    explicit ReadPipeThread(std::shared_ptr<PipeBackend> backend)
        : PipeThread(std::move(backend), "pipeRX") {}
    ~ReadPipeThread() override { stopAndJoin(); }

protected:
    void loop(PipeBackend::Handle handle) override;
};

}  // namespace drevik::link
