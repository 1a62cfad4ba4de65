#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace drevik::link {

// The operating system's side of one pipe end, as the pipe threads use it. Handles travel as
// integers; -1 is "no handle".
class PipeBackend {
public:
    using Handle = std::intptr_t;
    static constexpr Handle kInvalidHandle = -1;

    virtual ~PipeBackend() = default;

    // Opens an existing endpoint for read and write and checks that the peer is the service.
    // Returns kInvalidHandle on failure and fills `reason`.
    virtual Handle open(const std::string& name, std::string& reason) = 0;
    // Blocks until data arrives. Returns the number of bytes read, or a value <= 0 when the read
    // failed or the peer closed its end.
    virtual long read(Handle handle, std::uint8_t* buffer, std::size_t size) = 0;
    // Writes all bytes with one blocking write; false when it failed.
    virtual bool write(Handle handle, const std::uint8_t* bytes, std::size_t size) = 0;
    // Makes a read or write that is blocked on the handle, in any thread, fail.
    virtual void cancelIo(Handle handle) = 0;
    virtual void close(Handle handle) = 0;
    // The system's last error code, for log lines.
    virtual long lastError() const = 0;
};

}  // namespace drevik::link
