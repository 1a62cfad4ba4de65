#pragma once

#include <string>
#include <utility>
#include <vector>

#include "link/core/LineSplitter.h"
#include "link/core/RPCTransport.h"
#include "link/core/Utf16LeCodec.h"

namespace drevik::fuzz {

// The transport's receiving end without the pipe threads: bytes handed to `receive` are decoded
// and split exactly as the pipe transport does and each line goes to the receivers, so a fuzzer
// can drive millions of inputs through the channels and the client. Sent lines are kept, so
// the input can answer the requests the client made.
class FuzzTransport final : public link::RPCTransport {
public:
    void start(StartCallback done) override { done(std::nullopt); }
    void send(std::string line) override { sent_.push_back(std::move(line)); }
    ReceiverId onReceive(Receiver receiver) override {
        receivers_.emplace_back(nextId_, std::move(receiver));
        return nextId_++;
    }
    void removeReceiver(ReceiverId id) override {
        std::erase_if(receivers_, [id](const auto& entry) { return entry.first == id; });
    }
    void onDisconnectFromServer(std::function<void()> handler) override {
        disconnect_ = std::move(handler);
    }
    void stop() override { receivers_.clear(); }

    // Bytes as they would come from the pipe, in one chunk.
    std::vector<std::string> split(const std::uint8_t* bytes, std::size_t size) {
        return splitter_.push(codec_.decode(bytes, size));
    }
    void deliver(const std::string& line) {
        const auto snapshot = receivers_;
        for (const auto& [id, receiver] : snapshot) {
            receiver(line);
        }
    }
    void loseLink() {
        if (auto handler = disconnect_) {
            handler();
        }
    }
    const std::vector<std::string>& sent() const { return sent_; }

private:
    std::vector<std::pair<ReceiverId, Receiver>> receivers_;
    ReceiverId nextId_ = 1;
    std::function<void()> disconnect_;
    std::vector<std::string> sent_;
    link::Utf16LeCodec codec_;
    link::LineSplitter splitter_;
};

}  // namespace drevik::fuzz
