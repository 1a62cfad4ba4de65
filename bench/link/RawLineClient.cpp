/*
 * Sends one request line over plain sockets and collects the answer, timing only the exchange. The
 * endpoint names are the service's, so this side writes to _rx and reads from _tx. Each call
 * clears the stored answer, so a caller must use it before calling again.
 */
#include "RawLineClient.h"

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "link/core/Utf16LeCodec.h"

namespace drevik::bench {

namespace {

int connectedTo(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
}

// CR LF in UTF-16LE is the four bytes 0D 00 0A 00; anything shorter, such as an empty answer, is
// not yet complete.
bool endsWithLineEnd(const std::vector<std::uint8_t>& bytes) {
    const std::size_t n = bytes.size();
    return n >= 4 && bytes[n - 4] == '\r' && bytes[n - 3] == 0 && bytes[n - 2] == '\n' &&
           bytes[n - 1] == 0;
}

}  // namespace

RawLineClient::RawLineClient(const std::string& base, std::size_t readSize)
    : tx_(connectedTo(base + "_tx")), rx_(connectedTo(base + "_rx")), buffer_(readSize) {}

RawLineClient::~RawLineClient() {
    ::close(tx_);
    ::close(rx_);
}

std::chrono::steady_clock::duration RawLineClient::call(const std::string& procedure,
                                                        const link::Json& body) {
    link::RPCRequestWrapper request;
    request.reqId = link::newRequestId();
    request.procedure = procedure;
    request.data = body;
    // Encoded before the clock starts, so only the socket traffic and the gathering of bytes are
    // timed.
    const auto bytes = link::Utf16LeCodec::encode(request.toLine() + "\r\n");
    answer_.clear();
    const auto start = std::chrono::steady_clock::now();
    ::send(rx_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    while (!endsWithLineEnd(answer_)) {
        const ssize_t n = ::recv(tx_, buffer_.data(), buffer_.size(), 0);
        // A closed connection or an error ends the wait; the bytes so far stay in the answer and a
        // duration is still returned.
        if (n <= 0) {
            break;
        }
        answer_.insert(answer_.end(), buffer_.begin(), buffer_.begin() + n);
    }
    return std::chrono::steady_clock::now() - start;
}

}  // namespace drevik::bench
