#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace drevik::bench {

// An in-process service on two Unix sockets (<base>_tx, <base>_rx) that answers every request line
// at once with an answer of the given body size carrying the request's reqId.
class EchoService {
public:
    EchoService(std::string base, std::size_t answerBodySize);
    ~EchoService();
    const std::string& base() const { return base_; }

private:
    void run();

    std::string base_;
    std::size_t answerBodySize_;
    int listeners_[2] = {-1, -1};
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

}  // namespace drevik::bench
