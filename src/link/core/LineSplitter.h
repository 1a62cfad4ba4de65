#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drevik::link {

// Joins text chunks into lines. CR LF, a lone CR and a lone LF each end a line; a CR that ends
// one chunk and an LF that starts the next count as one CR LF. Keeps the unfinished end between
// chunks, up to a limit: a line that grows past it is not kept, and the splitter stays overflowed
// (every later chunk is ignored), since a peer that sends such a line is broken.
class LineSplitter {
public:
    // 64 MiB of text: several times the largest answer a full log makes.
    static constexpr std::size_t kDefaultMaxLineBytes = std::size_t{64} * 1024 * 1024;

    LineSplitter() = default;
    explicit LineSplitter(std::size_t maxLineBytes) : maxLineBytes_(maxLineBytes) {}

    // Appends the chunk and returns the lines it completed, without their terminators. The lines
    // that ended before an overflow are still returned.
    std::vector<std::string> push(std::string_view chunk);
    // The text of a line that has not ended yet.
    const std::string& pending() const { return pending_; }
    // A line passed the limit.
    bool overflowed() const { return overflowed_; }
    std::size_t maxLineBytes() const { return maxLineBytes_; }

private:
    bool append(std::string_view text);

    std::string pending_;
    std::size_t maxLineBytes_ = kDefaultMaxLineBytes;
    bool lastWasCr_ = false;
    bool overflowed_ = false;
};

}  // namespace drevik::link
