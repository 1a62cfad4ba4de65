/*
 * Lets a test look at log output: the constructor gives the logger's output a sink that appends to
 * a list, and the destructor puts an empty sink in its place.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/log/Logger.h"

namespace drevik::test {

// Collects the lines the process-wide logger writes while it lives.
class LogCapture {
public:
    LogCapture() {
        log::logger().output().setSink(
            [this](std::string_view line) { lines_.emplace_back(line); });
    }
    ~LogCapture() { log::logger().output().setSink({}); }
    // The sink holds this object's address. A copy would receive no lines, and its destructor
    // would cut off the original.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    std::size_t count(std::string_view text) const {
        std::size_t n = 0;
        for (const auto& line : lines_) {
            // A line counts once, however often the text occurs in it.
            n += line.find(text) != std::string::npos ? 1 : 0;
        }
        return n;
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace drevik::test
