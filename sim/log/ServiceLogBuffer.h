#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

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

    void append(std::string_view line);
    std::string text() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    std::size_t bytes_ = 0;
    std::size_t capacity_;
    bool installed_ = false;
};

}  // namespace drevik::sim
