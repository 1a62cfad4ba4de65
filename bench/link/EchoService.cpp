/*
 * Answers request lines from one client on a background thread, so a benchmark can time a link
 * without a real service. The constructor opens both listeners before the thread starts; the
 * thread then accepts one connection on each, reads requests from _rx and writes answers to _tx.
 * The destructor stops the thread before it closes the listeners it uses.
 */
#include "EchoService.h"

#include <cstring>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "link/core/LineSplitter.h"
#include "link/core/Utf16LeCodec.h"

namespace drevik::bench {

namespace {
int listenAt(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ::unlink(path.c_str());
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(fd, 4);
    return fd;
}

// A large answer can take several sends, so done tracks how far it got. MSG_NOSIGNAL turns a
// closed peer into an error return instead of a SIGPIPE.
void writeAll(int fd, const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}
}  // namespace

EchoService::EchoService(std::string base, std::size_t answerBodySize)
    : base_(std::move(base)), answerBodySize_(answerBodySize) {
    listeners_[0] = listenAt(base_ + "_tx");
    listeners_[1] = listenAt(base_ + "_rx");
    thread_ = std::thread(&EchoService::run, this);
}

// The shutdown reaches only the listeners, so a connected client must close its sockets first, or
// the join waits on a blocked recv.
EchoService::~EchoService() {
    stopping_ = true;
    for (int fd : listeners_) {
        ::shutdown(fd, SHUT_RDWR);
    }
    thread_.join();
    for (int fd : listeners_) {
        ::close(fd);
    }
    ::unlink((base_ + "_tx").c_str());
    ::unlink((base_ + "_rx").c_str());
}

void EchoService::run() {
    // The client opens both endpoints from two threads, in either order.
    const int tx = ::accept(listeners_[0], nullptr, nullptr);
    const int rx = ::accept(listeners_[1], nullptr, nullptr);
    if (tx < 0 || rx < 0) {
        return;
    }
    const std::string body(answerBodySize_, 'x');
    // Kept across reads, as one read can end inside a character or a line.
    link::Utf16LeCodec codec;
    link::LineSplitter splitter;
    std::vector<std::uint8_t> buffer(64 * 1024);
    while (!stopping_) {
        const ssize_t n = ::recv(rx, buffer.data(), buffer.size(), 0);
        if (n <= 0)
            break;
        for (const std::string& line :
             splitter.push(codec.decode(buffer.data(), static_cast<std::size_t>(n)))) {
            const auto key = line.find("\"reqId\":\"");
            // The searched key is 9 characters long, and the 36 after it are the id; a line
            // without the key is answered with an empty id.
            const std::string reqId = key == std::string::npos ? "" : line.substr(key + 9, 36);
            writeAll(tx, link::Utf16LeCodec::encode(R"({"reqId":")" + reqId +
                                                    R"(","type":"procedure","data":")" + body +
                                                    R"(","errorClass":null})" + "\r\n"));
        }
    }
    ::close(tx);
    ::close(rx);
}

}  // namespace drevik::bench
