/*
 * Connects to a Unix domain stream socket and does blocking reads and whole-buffer writes on it.
 * open hands out a connected descriptor as the handle, or kInvalidHandle with a reason; read and
 * write use that handle until close gives it back. In open, read and write a failed system call
 * leaves its errno in a per-thread variable, so lastError must be asked on the thread that made
 * the call.
 */
#ifndef _WIN32
#include "link/core/PosixPipeBackend.h"

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace drevik::link {

namespace {
thread_local long tLastError = 0;
}

PipeBackend::Handle PosixPipeBackend::open(const std::string& name, std::string& reason) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The terminating zero needs a byte too, hence >=: with the 108-byte sun_path of Linux, 107
    // characters are the longest name that fits.
    if (name.size() >= sizeof(address.sun_path)) {
        reason = "endpoint path too long";
        return kInvalidHandle;
    }
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        tLastError = errno;
        reason = std::strerror(errno);
        return kInvalidHandle;
    }
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        tLastError = errno;
        reason = std::strerror(errno);
        ::close(fd);
        return kInvalidHandle;
    }
#ifdef SO_PEERCRED
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0) {
        tLastError = errno;
        reason = std::string("cannot read the peer's credentials: ") + std::strerror(errno);
        ::close(fd);
        return kInvalidHandle;
    }
    if (peer.uid != 0 && peer.uid != ::getuid()) {
        reason = "the peer runs as user " + std::to_string(peer.uid) +
                 ", neither root nor the current user";
        ::close(fd);
        return kInvalidHandle;
    }
#endif
    return fd;
}

long PosixPipeBackend::read(Handle handle, std::uint8_t* buffer, std::size_t size) {
    for (;;) {
        // For a non-empty buffer, 0 means the peer closed its end; it is returned with the last
        // error reset to 0. Only an interrupted call is repeated.
        const ssize_t n = ::recv(static_cast<int>(handle), buffer, size, 0);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        tLastError = n < 0 ? errno : 0;
        return static_cast<long>(n);
    }
}

bool PosixPipeBackend::write(Handle handle, const std::uint8_t* bytes, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        // send may take part of the bytes: if 4 of 10 go out, the next round sends 6 from offset
        // 4. MSG_NOSIGNAL makes a write to a closed peer return an error, where SIGPIPE would by
        // default end the process.
        const ssize_t n = ::send(static_cast<int>(handle), bytes + done, size - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            tLastError = errno;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void PosixPipeBackend::cancelIo(Handle handle) {
    // Shutting the socket down wakes a blocked recv or send in any thread; the descriptor stays
    // open until its owner closes it, so it cannot be reused under the other thread's feet.
    ::shutdown(static_cast<int>(handle), SHUT_RDWR);
}

void PosixPipeBackend::close(Handle handle) {
    ::close(static_cast<int>(handle));
}

long PosixPipeBackend::lastError() const {
    return tLastError;
}

}  // namespace drevik::link
#endif
