/*
 * Runs the pipe transport against a real server in the same process and checks starting, line
 * exchange, stopping and loss of the link. Started builds a transport, registers its callbacks and
 * pumps the dispatcher until start has reported. Received lines and disconnects are recorded when
 * the test pumps again, so a check on them needs a pump first. Tests that expect no disconnect, or
 * just one, pump a little longer to let a late report surface.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "QueueDispatcher.h"
#include "TestPipeServer.h"
#include "config/BuildConfig.h"
#include "link/core/RPCTransportPipes.h"
#include "link/core/Utf16LeCodec.h"

#ifdef _WIN32
#include "link/core/WindowsPipeBackend.h"
using PlatformBackend = drevik::link::WindowsPipeBackend;
#else
#include "link/core/PosixPipeBackend.h"
using PlatformBackend = drevik::link::PosixPipeBackend;
#endif

using namespace drevik;
using namespace std::chrono_literals;

namespace {

// The platform's own backend, counting the opens of the write endpoint that failed and running a
// step after each, so a test can act between one try and the next.
class WriteEndOpens final : public link::PipeBackend {
public:
    // Atomic, so opens may be counted on another thread than the one on which the test reads the
    // number.
    std::atomic<int> failed{0};
    // Set it before the transport gets the backend. It runs inside open, so the next try cannot
    // begin until it has returned.
    std::function<void()> afterFailure;

    Handle open(const std::string& name, std::string& reason) override {
        const Handle handle = platform_.open(name, reason);
        // The suffixes are named from the service's side: the client writes to _rx and reads from
        // _tx.
        if (handle == kInvalidHandle && name.ends_with("_rx")) {
            ++failed;
            if (afterFailure) {
                afterFailure();
            }
        }
        return handle;
    }
    long read(Handle handle, std::uint8_t* buffer, std::size_t size) override {
        return platform_.read(handle, buffer, size);
    }
    bool write(Handle handle, const std::uint8_t* bytes, std::size_t size) override {
        return platform_.write(handle, bytes, size);
    }
    void cancelIo(Handle handle) override { platform_.cancelIo(handle); }
    void close(Handle handle) override { platform_.close(handle); }
    long lastError() const override { return platform_.lastError(); }

private:
    PlatformBackend platform_;
};

// A transport started against a test server, with what it reported.
struct Started {
    // Declared before transport and so destroyed after it, because the transport is built on a
    // reference to this dispatcher.
    test::QueueDispatcher dispatcher;
    std::unique_ptr<link::RPCTransport> transport;
    std::vector<std::string> lines;
    int disconnects = 0;
    bool done = false;
    std::optional<link::RPCTransportConnectError> error;

    // The callbacks are registered before start, so an early line or disconnect is not missed.
    // They capture this, so the object must stay where it was built. If start reports nothing
    // within ten seconds, done stays false, which is why tests assert it.
    explicit Started(const std::string& base, std::shared_ptr<link::PipeBackend> backend = {}) {
        transport = backend ? std::make_unique<link::RPCTransportPipes>(dispatcher, base, backend,
                                                                        "TestTransport")
                            : link::createPlatformTransport(dispatcher, base);
        transport->onReceive([this](const std::string& line) { lines.push_back(line); });
        transport->onDisconnectFromServer([this] { ++disconnects; });
        transport->start([this](std::optional<link::RPCTransportConnectError> e) {
            error = std::move(e);
            done = true;
        });
        dispatcher.pumpUntil([this] { return done; });
    }
    bool waitForLines(std::size_t count) {
        return dispatcher.pumpUntil([&] { return lines.size() >= count; });
    }
};

class TransportTest : public ::testing::Test {
protected:
    // Set before a test builds its transport and put back afterwards, so other tests do not run
    // with this tuning.
    void SetUp() override { config::setPipeTuning({1024, 0ms}); }
    void TearDown() override { config::setPipeTuning({}); }
};

}  // namespace

TEST_F(TransportTest, StartFailsWhenNeitherEndpointExists) {
    Started link(test::TestPipeServer::uniqueBase());
    ASSERT_TRUE(link.done);
    EXPECT_TRUE(link.error.has_value());
    link.dispatcher.pumpFor(100ms);
    EXPECT_EQ(link.disconnects, 0);
}

TEST_F(TransportTest, StartFailsWhenOnlyTheReadEndpointExistsAndClosesWhatItOpened) {
    // The server creates only _tx, so the client's first open can succeed while the one for _rx
    // keeps failing.
    test::TestPipeServer server(test::TestPipeServer::uniqueBase(), true, false);
    const auto backend = std::make_shared<WriteEndOpens>();
    Started link(server.base(), backend);
    ASSERT_TRUE(link.done);
    EXPECT_TRUE(link.error.has_value());
    EXPECT_GT(backend->failed.load(), 1) << "the open is tried again before it counts as failed";
    // The half that did open must be given back, or the service would go on seeing a connected
    // client.
    EXPECT_TRUE(server.waitForTxClosed(5s));
    EXPECT_EQ(link.disconnects, 0);
}

TEST_F(TransportTest, AnEndpointCreatedWhileItsOpenIsRetriedIsTaken) {
    const std::string base = test::TestPipeServer::uniqueBase();
    test::TestPipeServer readEnd(base, true, false);
    std::unique_ptr<test::TestPipeServer> writeEnd;
    // Keeps a further failed try from creating the endpoint a second time.
    std::once_flag created;
    const auto backend = std::make_shared<WriteEndOpens>();
    // The service creates its second endpoint just after the client's first try missed it.
    backend->afterFailure = [&] {
        std::call_once(
            created, [&] { writeEnd = std::make_unique<test::TestPipeServer>(base, false, true); });
    };
    Started link(base, backend);
    ASSERT_TRUE(link.done);
    ASSERT_FALSE(link.error.has_value());
    // Exactly one failure shows that the second try already found the new endpoint.
    EXPECT_EQ(backend->failed.load(), 1);
    link.transport->send("first");
    EXPECT_EQ(writeEnd->readLine(), "first");
    readEnd.writeLine("answer");
    ASSERT_TRUE(link.waitForLines(1));
    EXPECT_EQ(link.lines, std::vector<std::string>{"answer"});
}

TEST_F(TransportTest, ExchangesLinesWhateverTheChunking) {
    test::TestPipeServer server(test::TestPipeServer::uniqueBase());
    Started link(server.base());
    ASSERT_FALSE(link.error.has_value());
    ASSERT_TRUE(server.waitForClient());

    // The umlaut and the sharp s take two bytes each in UTF-8 but one code unit in UTF-16, so a
    // wrong conversion in either direction would show.
    link.transport->send(R"({"hello":"Grüße"})");
    EXPECT_EQ(server.readLine(), R"({"hello":"Grüße"})");

    // With CR LF this line is 3002 code units or 6004 bytes, so it may well reach the client in
    // pieces.
    const std::string longLine(3000, 'q');
    server.writeLine(longLine);
    server.writeLine("one");
    ASSERT_TRUE(link.waitForLines(2));
    EXPECT_EQ(link.lines[0], longLine);
    EXPECT_EQ(link.lines[1], "one");

    // Two lines in one write; then a CR|LF split and a code unit split across writes.
    server.writeRaw(link::Utf16LeCodec::encode("two\r\nthree\r\n"));
    // The first write is 11 bytes: ten for "four" and CR, then the low byte of LF. The second
    // begins with the high byte of LF. The pause between them gives the client time to read the
    // odd part alone.
    auto split = link::Utf16LeCodec::encode("four\r");
    auto rest = link::Utf16LeCodec::encode("\nfive\r\n");
    split.push_back(rest.front());
    rest.erase(rest.begin());
    server.writeRaw(split);
    link.dispatcher.pumpFor(30ms);
    server.writeRaw(rest);
    ASSERT_TRUE(link.waitForLines(6));
    EXPECT_EQ(link.lines,
              (std::vector<std::string>{longLine, "one", "two", "three", "four", "five"}));
}

TEST_F(TransportTest, StopDuringABlockedReadEndsBothThreadsWithoutDisconnect) {
    test::TestPipeServer server(test::TestPipeServer::uniqueBase());
    Started link(server.base());
    ASSERT_FALSE(link.error.has_value());
    ASSERT_TRUE(server.waitForClient());
    link.dispatcher.pumpFor(50ms);  // the read thread is now blocked in its read
    link.transport->stop();
    // Both endpoints must be seen closing, one for each direction of the link.
    EXPECT_TRUE(server.waitForClientGone(5s));
    EXPECT_TRUE(server.waitForTxClosed(5s));
    link.dispatcher.pumpFor(100ms);
    EXPECT_EQ(link.disconnects, 0);
    link.transport->send("after stop");  // dropped, no crash
}

TEST_F(TransportTest, TheServiceClosingItsEndIsOneDisconnect) {
    test::TestPipeServer server(test::TestPipeServer::uniqueBase());
    Started link(server.base());
    ASSERT_FALSE(link.error.has_value());
    ASSERT_TRUE(server.waitForClient());
    server.closeClient();
    // Waits for the first disconnect; the extra pumping after it would reveal a second one.
    ASSERT_TRUE(link.dispatcher.pumpUntil([&] { return link.disconnects > 0; }));
    link.dispatcher.pumpFor(100ms);
    EXPECT_EQ(link.disconnects, 1);
}

TEST_F(TransportTest, LinesSentFasterThanThePipeTakesThemArriveWholeAndInOrder) {
    // Far more than the pipe holds: some lines go out at once, the rest wait for the write thread.
    test::TestPipeServer server(test::TestPipeServer::uniqueBase());
    Started link(server.base());
    ASSERT_FALSE(link.error.has_value());
    ASSERT_TRUE(server.waitForClient());
    // 600 lines of at least 8000 bytes each come to about 4.8 MB. The number in front of each line
    // shows a lost, doubled or swapped one.
    const std::string padding(4000, 'p');
    constexpr int kLines = 600;
    for (int i = 0; i < kLines; ++i) {
        link.transport->send(std::to_string(i) + padding);
    }
    for (int i = 0; i < kLines; ++i) {
        const auto line = server.readLine();
        // Stops at the first missing line; going on could cost ten seconds of waiting for each
        // further one.
        ASSERT_TRUE(line.has_value()) << "line " << i << " did not arrive";
        ASSERT_EQ(*line, std::to_string(i) + padding);
    }
}

#ifdef _WIN32
// The last argument makes Guests the owner. Only the Windows server acts on it, hence the platform
// guard.
TEST_F(TransportTest, RefusesPipesOwnedBySomeoneElse) {
    test::TestPipeServer server(test::TestPipeServer::uniqueBase(), true, true, true);
    Started link(server.base());
    ASSERT_TRUE(link.done);
    EXPECT_TRUE(link.error.has_value());
}
#endif
