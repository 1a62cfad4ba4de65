#pragma once

#include "link/core/PipeBackend.h"

namespace drevik::link {

// Unix domain sockets stand in for the named pipes. The peer must run as root or as the current
// user (SO_PEERCRED), so that no other local user can pose as the service.
class PosixPipeBackend final : public PipeBackend {
public:
    Handle open(const std::string& name, std::string& reason) override;
    long read(Handle handle, std::uint8_t* buffer, std::size_t size) override;
    bool write(Handle handle, const std::uint8_t* bytes, std::size_t size) override;
    void cancelIo(Handle handle) override;
    void close(Handle handle) override;
    long lastError() const override;
};

}  // namespace drevik::link
