/*
 * Plays the service end of a pair of endpoints, on Win32 named pipes or Unix stream sockets, so
 * that tests can talk to a real client. The constructor makes each wanted endpoint listen and
 * gives it a thread that waits for one client; a client on the second endpoint also gets a reader
 * thread that turns its bytes into lines. These threads hand clients, lines and the end of reading
 * to waiting callers through mutex_ and condition_. Writes run on the caller's own thread.
 * Teardown wakes the threads, joins them and only then releases what they used.
 */
#include "TestPipeServer.h"

#include <atomic>
#include <cstring>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace drevik::test {

namespace {
// Index 0 is tx and 1 is rx in all the two-element arrays here; the loops and the checks for index
// 1 rely on that order.
const char* const kSuffixes[2] = {"_tx", "_rx"};
}

#ifdef _WIN32

// The process id keeps test programs running at the same time apart, the counter the servers
// within one: process 4242 gets names ending in 4242-0, then 4242-1.
std::string TestPipeServer::uniqueBase() {
    static std::atomic<int> counter{0};
    return "\\\\.\\pipe\\drevik-test-" + std::to_string(GetCurrentProcessId()) + "-" +
           std::to_string(counter++);
}

TestPipeServer::TestPipeServer(std::string base, bool withTx, bool withRx, bool untrustedOwner)
    : base_(std::move(base)) {
    const bool wanted[2] = {withTx, withRx};
    for (int i = 0; i < 2; ++i) {
        if (!wanted[i]) {
            continue;
        }
        const std::string name = base_ + kSuffixes[i];
        // This buffer and the user buffer below must live until the pipe is created, since the
        // descriptor points at the owner's SID and does not copy it.
        BYTE guests[SECURITY_MAX_SID_SIZE];
        DWORD guestsSize = sizeof guests;
        CreateWellKnownSid(WinBuiltinGuestsSid, nullptr, guests, &guestsSize);
        // The client trusts a pipe only when its owner is the user (or SYSTEM/Administrators),
        // so the test service names its owner as a real service's pipe has one.
        HANDLE token = nullptr;
        OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token);
        DWORD size = 0;
        // The first call passes no buffer and only learns the size needed; the second one fills
        // the buffer.
        GetTokenInformation(token, TokenUser, nullptr, 0, &size);
        std::vector<BYTE> user(size);
        GetTokenInformation(token, TokenUser, user.data(), size, &size);
        CloseHandle(token);
        SECURITY_DESCRIPTOR descriptor;
        InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
        SetSecurityDescriptorOwner(&descriptor,
                                   untrustedOwner
                                       ? static_cast<PSID>(guests)
                                       : reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid,
                                   FALSE);
        SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
        // One instance per name, so the endpoint takes a single client at a time. Byte mode keeps
        // no message boundaries, so a reader must find the line ends itself.
        HANDLE pipe = CreateNamedPipeA(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                       PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT, 1, 65536,
                                       65536, 0, &attributes);
        listeners_[i] = reinterpret_cast<std::intptr_t>(pipe);
        // The pipe listens before the constructor returns, so a client that opens it at once can
        // never arrive before the accept; the thread only waits for the outcome.
        connectEvents_[i] =
            reinterpret_cast<std::intptr_t>(CreateEventA(nullptr, TRUE, FALSE, nullptr));
        // On the heap because the pending connect outlives this constructor; the destructor
        // deletes it after the accept thread has been joined.
        auto* overlapped = new OVERLAPPED{};
        overlapped->hEvent = reinterpret_cast<HANDLE>(connectEvents_[i]);
        connects_[i] = overlapped;
        const BOOL listening = ConnectNamedPipe(pipe, overlapped);
        const DWORD error = listening ? ERROR_SUCCESS : GetLastError();
        // The client came in between creation and ConnectNamedPipe. No completion will signal the
        // event in that case, so it is set by hand for the wait in acceptLoop.
        if (error == ERROR_PIPE_CONNECTED) {
            SetEvent(overlapped->hEvent);
        }
        acceptThreads_[i] = std::thread(&TestPipeServer::acceptLoop, this, i);
    }
}

namespace {

// Synchronous I/O on a pipe opened for overlapped use.
bool transfer(HANDLE pipe, bool reading, void* buffer, DWORD size, DWORD* done) {
    // A local OVERLAPPED is enough, because the function does not return before the operation has
    // finished or failed.
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    BOOL ok = reading ? ReadFile(pipe, buffer, size, nullptr, &overlapped)
                      : WriteFile(pipe, buffer, size, nullptr, &overlapped);
    // Pending is the usual result on an overlapped handle. The call below blocks until the end and
    // delivers the byte count; after a CancelIoEx it reports failure, which ends the caller's
    // loop.
    if (ok || GetLastError() == ERROR_IO_PENDING) {
        ok = GetOverlappedResult(pipe, &overlapped, done, TRUE);
    }
    CloseHandle(overlapped.hEvent);
    return ok != FALSE;
}

}  // namespace

void TestPipeServer::acceptLoop(int index) {
    HANDLE pipe = reinterpret_cast<HANDLE>(listeners_[index]);
    auto* overlapped = static_cast<OVERLAPPED*>(connects_[index]);
    DWORD ignored = 0;
    const BOOL ok = GetOverlappedResult(pipe, overlapped, &ignored, TRUE);
    const DWORD error = ok ? ERROR_SUCCESS : GetLastError();
    std::unique_lock lock(mutex_);
    // Checked under the lock, so a wait cancelled by the destructor records no client and starts
    // no reader.
    if (closing_) {
        return;
    }
    // A client that connected and closed again before the wait ended still counts as one.
    if (ok || error == ERROR_PIPE_CONNECTED || error == ERROR_NO_DATA) {
        // A pipe instance is its own connection, so both arrays hold the same handle. It is closed
        // once, through listeners_.
        clients_[index] = listeners_[index];
        if (index == 1) {
            reader_ = std::thread(&TestPipeServer::readLoop, this);
        }
    }
    condition_.notify_all();
}

void TestPipeServer::readLoop() {
    HANDLE pipe = reinterpret_cast<HANDLE>(clients_[1]);
    std::uint8_t buffer[4096];
    for (;;) {
        DWORD read = 0;
        // A broken pipe, a cancelled read and an empty read all end the loop.
        if (!transfer(pipe, true, buffer, sizeof buffer, &read) || read == 0) {
            break;
        }
        std::lock_guard lock(mutex_);
        // The same codec_ and splitter_ serve all reads, because a line may span several: 4000
        // ASCII characters take 8000 bytes in UTF-16LE, more than the buffer holds.
        for (auto& line : splitter_.push(codec_.decode(buffer, read))) {
            lines_.push_back(std::move(line));
        }
        condition_.notify_all();
    }
    std::lock_guard lock(mutex_);
    clientGone_ = true;
    condition_.notify_all();
}

// Call it once the transmit client has been accepted; until then clients_[0] is -1. A failed write
// ends it without a report.
void TestPipeServer::writeRaw(const std::vector<std::uint8_t>& bytes) {
    HANDLE pipe = reinterpret_cast<HANDLE>(clients_[0]);
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        if (!transfer(pipe, false, const_cast<std::uint8_t*>(bytes.data() + done),
                      static_cast<DWORD>(bytes.size() - done), &written)) {
            return;
        }
        done += written;
    }
}

// Cancelling ends a read that reader_ is blocked in, so the join can finish. The handles stay open
// for the destructor to close.
void TestPipeServer::closeClient() {
    for (int i = 0; i < 2; ++i) {
        if (clients_[i] != -1) {
            CancelIoEx(reinterpret_cast<HANDLE>(clients_[i]), nullptr);
            DisconnectNamedPipe(reinterpret_cast<HANDLE>(clients_[i]));
        }
    }
    if (reader_.joinable()) {
        reader_.join();
    }
}

TestPipeServer::~TestPipeServer() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    for (int i = 0; i < 2; ++i) {
        if (listeners_[i] != -1) {
            // Ends a wait for a client that never came.
            CancelIoEx(reinterpret_cast<HANDLE>(listeners_[i]),
                       static_cast<OVERLAPPED*>(connects_[i]));
        }
    }
    // The accept threads go first, as one of them may still be starting reader_, which closeClient
    // joins.
    for (auto& thread : acceptThreads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    closeClient();
    for (int i = 0; i < 2; ++i) {
        if (listeners_[i] != -1) {
            CloseHandle(reinterpret_cast<HANDLE>(listeners_[i]));
            CloseHandle(reinterpret_cast<HANDLE>(connectEvents_[i]));
            delete static_cast<OVERLAPPED*>(connects_[i]);
        }
    }
}

bool TestPipeServer::waitForTxClosed(std::chrono::milliseconds timeout) {
    // The wait also fails when just the other endpoint has no client, so the transmit client is
    // looked at separately.
    if (!waitForClient(timeout) && clients_[0] == -1) {
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        DWORD available = 0;
        // Peeking with no buffer takes nothing from the pipe and fails once the other end is
        // closed, so it can be polled.
        if (!PeekNamedPipe(reinterpret_cast<HANDLE>(clients_[0]), nullptr, 0, nullptr, &available,
                           nullptr)) {
            return true;
        }
        Sleep(5);
    }
    return false;
}

#else

bool TestPipeServer::waitForTxClosed(std::chrono::milliseconds timeout) {
    {
        std::unique_lock lock(mutex_);
        // Waits for the transmit client alone, unlike waitForClient, which looks at both
        // endpoints.
        if (!condition_.wait_for(lock, timeout, [this] { return clients_[0] != -1; })) {
            return false;
        }
    }
    // Splits milliseconds into seconds and microseconds: 1500 becomes 1 and 500000.
    timeval limit{static_cast<time_t>(timeout.count() / 1000),
                  static_cast<suseconds_t>((timeout.count() % 1000) * 1000)};
    ::setsockopt(static_cast<int>(clients_[0]), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::uint8_t byte;
    // Zero means the client closed in an orderly way. A timeout gives -1 and a received byte gives
    // 1, and both count as not closed.
    return ::recv(static_cast<int>(clients_[0]), &byte, 1, 0) == 0;
}

// mkdtemp creates a fresh directory and writes its name into pattern, so the result is copied into
// a string before pattern goes away. The destructor removes the directory.
std::string TestPipeServer::uniqueBase() {
    char pattern[] = "/tmp/dlt-XXXXXX";
    const char* directory = mkdtemp(pattern);
    return std::string(directory != nullptr ? directory : "/tmp") + "/svc";
}

// The socket is bound and listening before the thread starts, so a client can connect before
// accept is reached. The owner flag has no effect here.
TestPipeServer::TestPipeServer(std::string base, bool withTx, bool withRx, bool)
    : base_(std::move(base)) {
    const bool wanted[2] = {withTx, withRx};
    for (int i = 0; i < 2; ++i) {
        if (!wanted[i]) {
            continue;
        }
        const std::string name = base_ + kSuffixes[i];
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, name.c_str(), sizeof(address.sun_path) - 1);
        ::unlink(name.c_str());
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 4);
        listeners_[i] = fd;
        acceptThreads_[i] = std::thread(&TestPipeServer::acceptLoop, this, i);
    }
}

void TestPipeServer::acceptLoop(int index) {
    const int client = ::accept(static_cast<int>(listeners_[index]), nullptr, nullptr);
    std::unique_lock lock(mutex_);
    // A client that arrives during teardown is closed here, since it is never stored in clients_.
    if (closing_ || client < 0) {
        if (client >= 0) {
            ::close(client);
        }
        return;
    }
    clients_[index] = client;
    if (index == 1) {
        reader_ = std::thread(&TestPipeServer::readLoop, this);
    }
    condition_.notify_all();
}

void TestPipeServer::readLoop() {
    const int fd = static_cast<int>(clients_[1]);
    std::uint8_t buffer[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            break;
        }
        std::lock_guard lock(mutex_);
        for (auto& line : splitter_.push(codec_.decode(buffer, static_cast<std::size_t>(n)))) {
            lines_.push_back(std::move(line));
        }
        condition_.notify_all();
    }
    std::lock_guard lock(mutex_);
    clientGone_ = true;
    condition_.notify_all();
}

// Sends until all bytes are out, as one send may take just a part. MSG_NOSIGNAL turns a vanished
// client into an error return where SIGPIPE would end the test program.
void TestPipeServer::writeRaw(const std::vector<std::uint8_t>& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(static_cast<int>(clients_[0]), bytes.data() + done,
                                 bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

// Shutdown wakes a blocked recv, the join waits for the reader, and only then are the descriptors
// closed, so the reader never uses a number that has been given out again. Setting -1 makes a
// second call do nothing.
void TestPipeServer::closeClient() {
    for (auto& client : clients_) {
        if (client != -1) {
            ::shutdown(static_cast<int>(client), SHUT_RDWR);
        }
    }
    if (reader_.joinable()) {
        reader_.join();
    }
    for (auto& client : clients_) {
        if (client != -1) {
            ::close(static_cast<int>(client));
            client = -1;
        }
    }
}

TestPipeServer::~TestPipeServer() {
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    for (int i = 0; i < 2; ++i) {
        if (listeners_[i] != -1) {
            ::shutdown(static_cast<int>(listeners_[i]), SHUT_RDWR);
        }
    }
    // As on Windows, this comes before closeClient because an accept thread can start reader_.
    for (auto& thread : acceptThreads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
    closeClient();
    for (int i = 0; i < 2; ++i) {
        if (listeners_[i] != -1) {
            ::close(static_cast<int>(listeners_[i]));
            ::unlink((base_ + kSuffixes[i]).c_str());
        }
    }
    // rmdir removes only an empty directory. When two servers share a base, the first one
    // destroyed leaves it in place and the last one removes it.
    const auto slash = base_.rfind('/');
    if (slash != std::string::npos) {
        ::rmdir(base_.substr(0, slash).c_str());
    }
}

#endif

// An endpoint that was not created counts as connected, so a server with tx alone waits for one
// client.
bool TestPipeServer::waitForClient(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return condition_.wait_for(lock, timeout, [this] {
        return (listeners_[0] == -1 || clients_[0] != -1) &&
               (listeners_[1] == -1 || clients_[1] != -1);
    });
}

void TestPipeServer::writeLine(const std::string& utf8) {
    writeRaw(link::Utf16LeCodec::encode(utf8 + "\r\n"));
}

// Takes the oldest line first. Lines already collected can still be read after the client has
// gone.
std::optional<std::string> TestPipeServer::readLine(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    if (!condition_.wait_for(lock, timeout, [this] { return !lines_.empty(); })) {
        return std::nullopt;
    }
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

// The flag is set whenever the reader ends, also after closeClient, and is not reset.
bool TestPipeServer::waitForClientGone(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    return condition_.wait_for(lock, timeout, [this] { return clientGone_; });
}

}  // namespace drevik::test
