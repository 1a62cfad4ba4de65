#pragma once

#include "link/core/PipeBackend.h"

namespace drevik::link {

// Win32 named pipes. The pipes are opened for identification only (the service cannot act as
// this user), and the pipe's owner must be the current user, SYSTEM or the Administrators group,
// so that no other local user can pose as the service.
class WindowsPipeBackend final : public PipeBackend {
public:
    Handle open(const std::string& name, std::string& reason) override;
    long read(Handle handle, std::uint8_t* buffer, std::size_t size) override;
    bool write(Handle handle, const std::uint8_t* bytes, std::size_t size) override;
    void cancelIo(Handle handle) override;
    void close(Handle handle) override;
    long lastError() const override;
};

}  // namespace drevik::link
