#pragma once

#include "link/core/PipeThread.h"

namespace drevik::link {

// Reads the service's transmit pipe, whatever it holds up to the configured size at a time,
// decodes it and posts each chunk as "recv"; with a pause configured, waits that long between
// reads.
class ReadPipeThread final : public PipeThread {
public:
    explicit ReadPipeThread(std::shared_ptr<PipeBackend> backend)
        : PipeThread(std::move(backend), "pipeRX") {}
    ~ReadPipeThread() override { stopAndJoin(); }

protected:
    void loop(PipeBackend::Handle handle) override;
};

}  // namespace drevik::link
