#pragma once

#include <functional>
#include <mutex>
#include <string_view>

namespace drevik::log {

// Writes whole lines to standard output; lines of different threads interleave but are never
// cut. Tests may divert the lines to a sink of their own.
class SwitchableLogOutput {
public:
    using Sink = std::function<void(std::string_view line)>;

    void write(std::string_view line);
    // Replaces the destination; an empty sink restores standard output.
    void setSink(Sink sink);

private:
    std::mutex mutex_;
    Sink sink_;
};

}  // namespace drevik::log
