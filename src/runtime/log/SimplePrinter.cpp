/*
 * Builds the text of one log line: a label for the level, in colour if wanted, then the time if
 * wanted, then the message. format() puts the parts together from label(), colorCode() and
 * isoLocalTime(). It adds no line break.
 */
#include "runtime/log/SimplePrinter.h"

#include <cstdio>
#include <ctime>

namespace drevik::log {

std::string_view SimplePrinter::label(LogLevel level) {
    switch (level) {
        case LogLevel::trace:
            return "[T]";
        case LogLevel::debug:
            return "[D]";
        case LogLevel::info:
            return "[I]";
        case LogLevel::warning:
            return "[W]";
        case LogLevel::error:
            return "[E]";
        case LogLevel::fatal:
            return "[FATAL]";
    }
    return "[?]";
}

// Gives an index into the terminal's 256-colour palette, or -1 to leave the label uncoloured.
int SimplePrinter::colorCode(LogLevel level) {
    switch (level) {
        case LogLevel::trace:
            return 244;
        case LogLevel::debug:
            return -1;
        case LogLevel::info:
            return 12;
        case LogLevel::warning:
            return 208;
        case LogLevel::error:
            return 196;
        case LogLevel::fatal:
            return 199;
    }
    return -1;
}

std::string SimplePrinter::isoLocalTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &seconds);
#else
    localtime_r(&seconds, &local);
#endif
    // The remainder is negative for a time before 1970, hence the clamp to 0 below.
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            time.time_since_epoch() % std::chrono::seconds(1))
                            .count();
    char buffer[64];
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 print as 2024-01.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%06lld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, static_cast<long long>(micros < 0 ? 0 : micros));
    return buffer;
}

std::string SimplePrinter::format(LogLevel level, std::string_view message,
                                  std::chrono::system_clock::time_point time) const {
    std::string line;
    line.reserve(message.size() + 48);
    const int color = colors_ ? colorCode(level) : -1;
    if (color >= 0) {
        // The colour is reset right after the label, so the message keeps the terminal's own.
        line += "\x1b[38;5;" + std::to_string(color) + "m";
        line += label(level);
        line += "\x1b[0m";
    } else {
        line += label(level);
    }
    line += ' ';
    if (printTime_) {
        line += "TIME: " + isoLocalTime(time);
    }
    // Without the time two spaces follow the label, as in "[I]  started".
    line += ' ';
    line += message;
    return line;
}

}  // namespace drevik::log
