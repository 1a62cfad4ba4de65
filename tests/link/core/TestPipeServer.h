#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "link/core/LineSplitter.h"
#include "link/core/Utf16LeCodec.h"

namespace drevik::test {

// The service's side of the two endpoints, written for the tests: a Win32 named-pipe server on
// Windows, a Unix socket server elsewhere. It accepts one client on each endpoint, collects the
// lines the client writes and writes raw bytes or lines back.
class TestPipeServer {
public:
    // A fresh endpoint base nobody else uses.
    static std::string uniqueBase();

    // With `untrustedOwner` the endpoints belong to someone the client must not trust (Windows:
    // the Guests group owns the pipes).
    TestPipeServer(std::string base, bool withTx = true, bool withRx = true,
                   bool untrustedOwner = false);
    ~TestPipeServer();

    bool waitForClient(std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Bytes on the service's transmit endpoint, as the client will read them.
    void writeRaw(const std::vector<std::uint8_t>& bytes);
    // One line, UTF-16LE, with CR LF.
    void writeLine(const std::string& utf8);
    // The next line the client wrote, decoded; nothing when none came in time.
    std::optional<std::string> readLine(
        std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Closes the service's ends of both connections: the client sees a lost link.
    void closeClient();
    // True once the client closed its end of the receive endpoint.
    bool waitForClientGone(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // True once the client closed its end of the transmit endpoint.
    bool waitForTxClosed(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    const std::string& base() const { return base_; }

private:
    void acceptLoop(int index);
    void readLoop();

    std::string base_;
    std::intptr_t listeners_[2] = {-1, -1};  // tx, rx
    std::intptr_t clients_[2] = {-1, -1};
    // Windows: the pending accept of each endpoint and the event it signals.
    void* connects_[2] = {nullptr, nullptr};
    std::intptr_t connectEvents_[2] = {-1, -1};
    std::thread acceptThreads_[2];
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable condition_;
    std::deque<std::string> lines_;
    bool clientGone_ = false;
    bool closing_ = false;
    link::Utf16LeCodec codec_;
    link::LineSplitter splitter_;
};

}  // namespace drevik::test
