/*
 * Sits between the logger and standard output: the sink set by install() writes each line out and
 * then hands it to append(), which strips colour codes, filters by level and drops the oldest
 * lines beyond the capacity. One mutex guards the kept lines and the level filter, so text() and
 * keepFrom() can run while other threads log.
 */
#include "sim/log/ServiceLogBuffer.h"

#include <cstdio>

#include "runtime/log/Logger.h"

namespace drevik::sim {

namespace {
std::string withoutEscapes(std::string_view line) {
    std::string plain;
    plain.reserve(line.size());
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
            // Skips to the final byte of the sequence, which lies in '@' to '~'; the loop's own
            // step passes over it. An unfinished sequence takes the rest of the line with it.
            i += 2;
            while (i < line.size() && (line[i] < '@' || line[i] > '~')) {
                ++i;
            }
            continue;
        }
        plain.push_back(line[i]);
    }
    return plain;
}
// The level a logged line names with its label ("[D] ..."); none for a line that continues the
// one before.
std::optional<log::LogLevel> levelOf(std::string_view line) {
    static constexpr std::pair<std::string_view, log::LogLevel> kLabels[] = {
        {"[T]", log::LogLevel::trace}, {"[D]", log::LogLevel::debug},
        {"[I]", log::LogLevel::info},  {"[W]", log::LogLevel::warning},
        {"[E]", log::LogLevel::error}, {"[FATAL]", log::LogLevel::fatal}};
    for (const auto& [label, level] : kLabels) {
        if (line.starts_with(label)) {
            return level;
        }
    }
    return std::nullopt;
}
}  // namespace

void ServiceLogBuffer::keepFrom(std::optional<log::LogLevel> least) {
    std::lock_guard lock(mutex_);
    least_ = least;
}

ServiceLogBuffer::ServiceLogBuffer(std::size_t capacityBytes) : capacity_(capacityBytes) {}

ServiceLogBuffer::~ServiceLogBuffer() {
    // The sink captures this, so it must not outlive the buffer.
    uninstall();
}

void ServiceLogBuffer::install() {
    log::logger().output().setSink([this](std::string_view line) {
        std::string whole(line);
        whole += '\n';
        std::fwrite(whole.data(), 1, whole.size(), stdout);
        std::fflush(stdout);
        append(line);
    });
    installed_ = true;
}

void ServiceLogBuffer::uninstall() {
    if (installed_) {
        log::logger().output().setSink({});
        installed_ = false;
    }
}

void ServiceLogBuffer::append(std::string_view line) {
    // Stripped before the level is read, since a colour code in front of the label would hide it.
    std::string plain = withoutEscapes(line);
    std::lock_guard lock(mutex_);
    if (const auto level = levelOf(plain)) {
        // A line without a label keeps the last verdict, so the continuation of a dropped line is
        // dropped too. With no least_ set, labelled lines are not kept at all.
        keepingLast_ = least_ && *level >= *least_;
    }
    if (!keepingLast_) {
        return;
    }
    // The extra 1 is the newline text() adds, so bytes_ is the exact size of its result. A line
    // larger than the whole capacity removes itself as well.
    bytes_ += plain.size() + 1;
    lines_.push_back(std::move(plain));
    while (bytes_ > capacity_ && !lines_.empty()) {
        bytes_ -= lines_.front().size() + 1;
        lines_.pop_front();
    }
}

std::string ServiceLogBuffer::text() const {
    std::lock_guard lock(mutex_);
    std::string all;
    all.reserve(bytes_);
    for (const std::string& line : lines_) {
        all += line;
        all += '\n';
    }
    return all;
}

}  // namespace drevik::sim
