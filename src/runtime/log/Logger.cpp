/*
 * Turns a logged event into one formatted string and passes it to the output. The log() calls end
 * in write(), which escapes and cuts the message first and then has the current printer add the
 * level and time.
 */
#include "runtime/log/Logger.h"

#include <chrono>

#include "runtime/log/LogMessageText.h"

namespace drevik::log {

Logger::Logger() : printer_(std::make_shared<SimplePrinter>(false, true)) {}

void Logger::log(LogLevel level, std::string_view message, std::size_t charactersLeftOut) {
    write(level, message, false, charactersLeftOut);
}

void Logger::write(LogLevel level, std::string_view message, bool keepLineBreaks,
                   std::size_t charactersLeftOut) {
    const auto printer = printer_.current();
    output_.write(printer->format(level,
                                  printableMessage(message, keepLineBreaks, charactersLeftOut),
                                  std::chrono::system_clock::now()));
}

void Logger::setTimestampEnabled(bool enabled) {
    printer_.replace(std::make_shared<SimplePrinter>(enabled, true));
}

bool Logger::timestampEnabled() const {
    return printer_.current()->printTime();
}

Logger& logger() {
    // Built on the first call, once even when several threads call together.
    static Logger instance;
    return instance;
}

}  // namespace drevik::log
