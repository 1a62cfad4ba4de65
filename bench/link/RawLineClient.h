#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "link/core/RPCEnvelope.h"

namespace drevik::bench {

// The same request and answer as the link's, over plain Unix sockets: write the request line,
// read until the answer's CR LF, with nothing in between. What the link is measured against.
class RawLineClient {
public:
    RawLineClient(const std::string& base, std::size_t readSize);
    ~RawLineClient();
    RawLineClient(const RawLineClient&) = delete;
    RawLineClient& operator=(const RawLineClient&) = delete;

    // One call; returns its duration. The answer's bytes stay in answer().
    std::chrono::steady_clock::duration call(const std::string& procedure,
                                             const link::Json& body = link::Json::object());
    // The last answer as it came from the pipe (UTF-16LE, CR LF included).
    const std::vector<std::uint8_t>& answer() const { return answer_; }

private:
    int tx_ = -1;
    int rx_ = -1;
    std::vector<std::uint8_t> buffer_;
    std::vector<std::uint8_t> answer_;
};

}  // namespace drevik::bench
