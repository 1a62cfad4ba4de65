#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "runtime/log/LogLevel.h"

namespace drevik::log {

// Turns one log event into one line: coloured label, optional "TIME: " part, message.
class SimplePrinter {
public:
    SimplePrinter(bool printTime, bool colors) : printTime_(printTime), colors_(colors) {}

    std::string format(LogLevel level, std::string_view message,
                       std::chrono::system_clock::time_point time) const;

    bool printTime() const { return printTime_; }

    static std::string_view label(LogLevel level);
    // The 256-colour foreground code of a level, or -1 when the level is printed without colour.
    static int colorCode(LogLevel level);
    // ISO 8601 local form with fractional seconds, e.g. 2026-12-15T02:30:00.123456.
    static std::string isoLocalTime(std::chrono::system_clock::time_point time);

private:
    bool printTime_;
    bool colors_;
};

}  // namespace drevik::log
