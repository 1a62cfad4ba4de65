/*
 * Drives the method and event channels over a real transport, with the test playing the service at
 * the other end. A call goes out through the method channel, the test reads the request line and
 * writes answers or events back, and the envelope reader shared by both channels passes them on.
 * Callbacks run while the dispatcher is pumped and leave their results in the fixture, so a test
 * has to pump before it checks what arrived.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QueueDispatcher.h"
#include "TestPipeServer.h"
#include "config/BuildConfig.h"
#include "link/core/EventChannelDesktop.h"
#include "link/core/MethodChannelDesktop.h"
#include "link/core/RPCTransportPipes.h"
#include "runtime/log/Logger.h"

using namespace drevik;
using namespace std::chrono_literals;
using link::Json;

namespace {

class ChannelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        config::setPipeTuning({64 * 1024, 0ms});
        server = std::make_unique<test::TestPipeServer>(test::TestPipeServer::uniqueBase());
        transport = link::createPlatformTransport(dispatcher, server->base());
        reader = std::make_unique<link::EnvelopeReader>(*transport, dispatcher);
        methods = std::make_unique<link::MethodChannelDesktop>(*transport, *reader);
        events = std::make_unique<link::EventChannelDesktop>(*transport, *reader);
        // Listening begins before the transport starts, so the handlers are in place for the first
        // line and for an early end of the link.
        events->listen([this](const Json& body) { received.push_back(body); },
                       [this] { streamEnded = true; });
        bool done = false;
        transport->start([&](auto error) {
            // Inside the lambda a failed assertion leaves only the lambda. done then stays false,
            // and the pump below fails the set-up.
            ASSERT_FALSE(error.has_value());
            done = true;
        });
        ASSERT_TRUE(dispatcher.pumpUntil([&] { return done; }));
        ASSERT_TRUE(server->waitForClient());
        log::logger().output().setSink(
            [this](std::string_view line) { logLines.emplace_back(line); });
    }
    void TearDown() override {
        // The logger outlives the fixture, so the sink, which captures this, is removed before
        // anything else.
        log::logger().output().setSink(nullptr);
        // The channels were given references to the reader and the transport, and the reader one
        // to the transport, so they are destroyed in that order, users first.
        methods.reset();
        events.reset();
        reader.reset();
        transport.reset();
        server.reset();
        config::setPipeTuning({});
    }

    // Sends a call and returns the request the service received.
    Json call(const std::string& procedure, const std::string& key) {
        methods->invokeMethod(
            procedure, Json::object(),
            [this, key](std::optional<link::MethodAnswer> answer, std::string error) {
                // Appends instead of assigning, so a caller completed twice shows up as two
                // entries.
                answers[key].push_back(answer ? answer->toJsonText() : "error: " + error);
            });
        auto line = server->readLine();
        EXPECT_TRUE(line.has_value());
        // A missing line is reported above; the empty object keeps the parse from throwing on top
        // of it.
        return Json::parse(line.value_or("{}"));
    }
    // data and errorClass are pasted in as raw JSON, so a string must bring its own quotes, as in
    // R"("sdk")".
    static std::string answer(const Json& request, const std::string& data,
                              const std::string& errorClass = "null") {
        return R"({"reqId":")" + request["reqId"].get<std::string>() +
               R"(","type":"procedure","data":)" + data + R"(,"errorClass":)" + errorClass + "}";
    }

    test::QueueDispatcher dispatcher;
    std::unique_ptr<test::TestPipeServer> server;
    std::unique_ptr<link::RPCTransport> transport;
    std::unique_ptr<link::EnvelopeReader> reader;
    std::unique_ptr<link::MethodChannelDesktop> methods;
    std::unique_ptr<link::EventChannelDesktop> events;
    std::map<std::string, std::vector<std::string>> answers;
    std::vector<Json> received;
    std::vector<std::string> logLines;
    bool streamEnded = false;
};

}  // namespace

TEST_F(ChannelsTest, RequestEnvelopeHasItsKeysInOrder) {
    const Json request = call("get_service_info", "a");
    std::vector<std::string> keys;
    for (const auto& item : request.items()) {
        keys.push_back(item.key());
    }
    // The order counts: sorted keys would put "data" first.
    EXPECT_EQ(keys, (std::vector<std::string>{"reqId", "type", "procedure", "data"}));
    EXPECT_EQ(request["type"], "procedure");
    EXPECT_EQ(request["procedure"], "get_service_info");
}

TEST_F(ChannelsTest, ReversedAnswersAndAnEventBetweenThemReachTheirCallers) {
    const Json first = call("get_route", "first");
    const Json second = call("get_route", "second");
    // The second request is answered first, so only the reqId can lead each answer to its caller;
    // the order of sending would swap them.
    server->writeLine(answer(second, R"({"n":2})"));
    server->writeLine(
        R"({"reqId":"e","type":"event","data":{"type":"UserTokenStatus","isTokenValid":false}})");
    server->writeLine(answer(first, R"({"n":1})", R"("sdk")"));
    ASSERT_TRUE(dispatcher.pumpUntil([&] { return answers.size() == 2 && received.size() == 1; }));
    // An error answer still carries its data. In the other one the null errorClass is left out of
    // the text.
    EXPECT_EQ(answers["first"],
              (std::vector<std::string>{R"({"data":{"n":1},"errorClass":"sdk"})"}));
    EXPECT_EQ(answers["second"], (std::vector<std::string>{R"({"data":{"n":2}})"}));
    EXPECT_EQ(received[0]["isTokenValid"], false);
    EXPECT_EQ(methods->pendingCount(), 0u);
}

TEST_F(ChannelsTest, BadLinesUnknownIdsAndDuplicatesDisturbNothing) {
    const Json request = call("get_token", "token");
    // A well-formed answer with 10 MiB of data for an id no one sent. The log line about "big" at
    // the end shows that it was read whole.
    const std::string hugeLine = R"({"reqId":"big","type":"procedure","data":")" +
                                 std::string(10 * 1024 * 1024, 'x') + R"("})";
    for (const std::string& bad :
         {std::string("garbage"), std::string(R"({"type":"event","data":{}})"),
          std::string(R"({"reqId":"x","type":"nope"})"),
          std::string(R"({"reqId":"x","type":"procedure","errorClass":"odd"})"),
          std::string(R"({"reqId":"never-sent","type":"procedure","data":1})"), hugeLine}) {
        server->writeLine(bad);
    }
    // A lone surrogate inside a string: decoded as U+FFFD, the line still reads.
    std::vector<std::uint8_t> withSurrogate =
        link::Utf16LeCodec::encode(R"({"reqId":"s","type":"event","data":{"t":")");
    // The bytes 00 D8 are the code unit 0xD800, a high surrogate. The quote that follows is no low
    // half, so it stays alone.
    withSurrogate.insert(withSurrogate.end(), {0x00, 0xD8});
    const auto tail = link::Utf16LeCodec::encode("\"}}\r\n");
    withSurrogate.insert(withSurrogate.end(), tail.begin(), tail.end());
    // Sent as raw bytes, since UTF-8 text has no valid form for a lone surrogate.
    server->writeRaw(withSurrogate);
    server->writeLine(answer(request, R"("tok")"));
    server->writeLine(answer(request, R"("again")"));
    ASSERT_TRUE(dispatcher.pumpUntil(
        [&] { return !answers["token"].empty() && received.size() == 1; }, 60s));
    // Gives the second answer to the same request time to arrive. Without this the check for a
    // single entry could run before the duplicate was read.
    dispatcher.pumpFor(100ms);
    EXPECT_EQ(answers["token"], (std::vector<std::string>{R"({"data":"tok"})"}));
    EXPECT_EQ(received[0]["t"], "\xEF\xBF\xBD");
    const auto logged = [&](const std::string& text) {
        for (const auto& line : logLines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(
        logged("MethodChannelDesktop: Cannot find completer for reqId never-sent, ignoring"));
    EXPECT_TRUE(logged("Cannot find completer for reqId big"));
}

TEST_F(ChannelsTest, DiscardingTheChannelFailsPendingCallsAndALostLinkEndsTheEventStream) {
    call("get_all_routes", "pending");
    methods.reset();
    // Checked without pumping: the channel completes its pending calls while it is being
    // destroyed.
    ASSERT_EQ(answers["pending"].size(), 1u);
    EXPECT_EQ(answers["pending"][0].rfind("error: ", 0), 0u);

    server->closeClient();
    ASSERT_TRUE(dispatcher.pumpUntil([&] { return streamEnded; }));
    EXPECT_TRUE(events->isClosed());
}
