#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/log/LogLevel.h"

namespace drevik::sim {

// Keeps the most recent log lines of the service, without colour codes, for get_log, while
// every line still goes to standard output. Installed as the logger's sink.
class ServiceLogBuffer {
public:
    static constexpr std::size_t kDefaultCapacity = 256 * 1024;

    explicit ServiceLogBuffer(std::size_t capacityBytes = kDefaultCapacity);

    // Makes this buffer the process logger's sink; uninstall (or destruction) restores stdout.
    void install();
    void uninstall();
    ~ServiceLogBuffer();

    // Lines below `least` (all lines with none) are written out but not kept, as the service
    // keeps only what its configured log level asks for. Lines the logger wraps follow the line
    // they continue.
    void keepFrom(std::optional<log::LogLevel> least);

    void append(std::string_view line);
    std::string text() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    std::size_t bytes_ = 0;
    std::size_t capacity_;
    bool installed_ = false;
    std::optional<log::LogLevel> least_ = log::LogLevel::trace;
    bool keepingLast_ = true;
};

}  // namespace drevik::sim
