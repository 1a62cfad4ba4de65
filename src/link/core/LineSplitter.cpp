#include "link/core/LineSplitter.h"

namespace drevik::link {

std::vector<std::string> LineSplitter::push(std::string_view chunk) {
    std::vector<std::string> lines;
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
            pending_.append(chunk.substr(i));
            break;
        }
        pending_.append(chunk.substr(i, end - i));
        lines.push_back(std::move(pending_));
        pending_.clear();
        i = end + 1;
        if (chunk[end] == '\r') {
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
