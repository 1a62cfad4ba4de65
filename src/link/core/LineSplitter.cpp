/*
 * Cuts a stream of text chunks into lines and carries the unfinished tail in pending_ from one
 * push() to the next. Every piece passes through append(), which enforces the length limit.
 */
#include "link/core/LineSplitter.h"

namespace drevik::link {

bool LineSplitter::append(std::string_view text) {
    // pending_ never exceeds the limit, so the subtraction cannot wrap. With a limit of 10 and 7
    // bytes pending, 3 more fit and 4 overflow.
    if (text.size() > maxLineBytes_ - pending_.size()) {
        overflowed_ = true;
        pending_.clear();
        pending_.shrink_to_fit();
        return false;
    }
    pending_.append(text);
    return true;
}

std::vector<std::string> LineSplitter::push(std::string_view chunk) {
    std::vector<std::string> lines;
    if (overflowed_) {
        return lines;
    }
    std::size_t i = 0;
    if (lastWasCr_ && !chunk.empty()) {
        // The LF of a CR LF whose CR ended the previous chunk ends nothing more.
        if (chunk.front() == '\n') {
            i = 1;
        }
        lastWasCr_ = false;
    }
    while (i < chunk.size()) {
        const std::size_t end = chunk.find_first_of("\r\n", i);
        if (end == std::string_view::npos) {
            append(chunk.substr(i));
            break;
        }
        if (!append(chunk.substr(i, end - i))) {
            break;
        }
        lines.push_back(std::move(pending_));
        pending_.clear();
        i = end + 1;
        if (chunk[end] == '\r') {
            // The line is already complete; "a\r" followed by "\nb" yields "a" once and leaves "b"
            // pending.
            if (i == chunk.size()) {
                lastWasCr_ = true;
            } else if (chunk[i] == '\n') {
                ++i;
            }
        }
    }
    return lines;
}

}  // namespace drevik::link
