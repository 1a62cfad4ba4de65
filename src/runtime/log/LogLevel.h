/*
 * Lists the log levels that select a line's label and colour.
 */
#pragma once

namespace drevik::log {

enum class LogLevel { trace, debug, info, warning, error, fatal };

}  // namespace drevik::log
