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
    // Also hands every line to `copy` (a log file), whatever the destination; empty: no copy.
    // The copy must not block: it runs on the thread that logs.
    void setCopy(Sink copy);

private:
    std::mutex mutex_;
    Sink sink_;
    Sink copy_;
};

}  // namespace drevik::log
