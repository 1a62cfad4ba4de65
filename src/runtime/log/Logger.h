#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "runtime/log/LogLevel.h"
#include "runtime/log/SwitchableLogOutput.h"
#include "runtime/log/SwitchablePrinter.h"

namespace drevik::log {

// The one process-wide logger: every event passes, is printed by the current printer and written
// as one line. Safe to use from the UI thread and the pipe threads.
class Logger {
public:
    Logger();

    // Control characters in the message are escaped and a long message is cut (see
    // printableMessage); `charactersLeftOut` tells how much the caller already cut off.
    void log(LogLevel level, std::string_view message, std::size_t charactersLeftOut = 0);
    // Maps and lists are written as JSON indented by two spaces.
    template <typename J>
    requires std::same_as<std::remove_cvref_t<J>, nlohmann::json> ||
        std::same_as<std::remove_cvref_t<J>, nlohmann::ordered_json>
    void log(LogLevel level, const J& message) {
        write(level, message.dump(2, ' ', false, std::remove_cvref_t<J>::error_handler_t::replace),
              true);
    }
    // A function is called only when the line is printed, and its result logged.
    template <typename F>
    requires std::invocable<F> &&
        (!std::convertible_to<F, std::string_view>)void log(LogLevel level, F&& produce) {
        log(level, std::forward<F>(produce)());
    }

    template <typename M>
    void trace(M&& m) {
        log(LogLevel::trace, std::forward<M>(m));
    }
    template <typename M>
    void debug(M&& m) {
        log(LogLevel::debug, std::forward<M>(m));
    }
    template <typename M>
    void info(M&& m) {
        log(LogLevel::info, std::forward<M>(m));
    }
    template <typename M>
    void warning(M&& m) {
        log(LogLevel::warning, std::forward<M>(m));
    }
    template <typename M>
    void error(M&& m) {
        log(LogLevel::error, std::forward<M>(m));
    }
    template <typename M>
    void fatal(M&& m) {
        log(LogLevel::fatal, std::forward<M>(m));
    }

    // Replaces the printer by one whose print time is the flag; colours stay on.
    void setTimestampEnabled(bool enabled);
    bool timestampEnabled() const;

    SwitchableLogOutput& output() { return output_; }

private:
    void write(LogLevel level, std::string_view message, bool keepLineBreaks,
               std::size_t charactersLeftOut = 0);

    SwitchablePrinter printer_;
    SwitchableLogOutput output_;
};

Logger& logger();

inline void setTimestampEnabled(bool enabled) {
    logger().setTimestampEnabled(enabled);
}

}  // namespace drevik::log
