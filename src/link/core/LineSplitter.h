#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace drevik::link {

// Joins text chunks into lines. CR LF, a lone CR and a lone LF each end a line; a CR that ends
// one chunk and an LF that starts the next count as one CR LF. Keeps the unfinished end between
// chunks.
class LineSplitter {
public:
    // Appends the chunk and returns the lines it completed, without their terminators.
    std::vector<std::string> push(std::string_view chunk);
    // The text of a line that has not ended yet.
    const std::string& pending() const { return pending_; }

private:
    std::string pending_;
    bool lastWasCr_ = false;
};

}  // namespace drevik::link
