// Lines a broken or hostile service may send, and very long ones, through a real socket.
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ClientFixture.h"
#include "LogCapture.h"
#include "link/AnswerDecodeError.h"
#include "link/core/ServiceEvents.h"

using namespace drevik::link;
using drevik::test::await;
using drevik::test::LogCapture;
using drevik::test::waitUntil;

namespace {

// How a call the test started ended.
struct CallEnd {
    // Set on success and on failure alike; a null failure once this is true means the call
    // succeeded.
    bool done = false;
    std::exception_ptr failure;
};

// Callers discard the returned task, so the coroutine holds its own share of the end state. An
// exception is stored there, as nobody awaits this task to receive it.
template <typename T>
QCoro::Task<void> endOf(QCoro::Task<T> call, std::shared_ptr<CallEnd> end) {
    try {
        co_await std::move(call);
    } catch (...) {
        end->failure = std::current_exception();
    }
    end->done = true;
}

QCoro::Task<void> fetchServiceLog(RPCClient* client, std::shared_ptr<ServiceLog> log,
                                  std::vector<std::string>* order) {
    *log = co_await client->getServiceLog();
    // Reached only after the log has been stored, so the entry marks the moment the caller resumed
    // with its answer.
    order->push_back("answer");
}

class ServiceLinesTest : public drevik::test::ClientFixture {
protected:
    void SetUp() override {
        ClientFixture::SetUp();
        answerAtOnce();
        subscribe();
    }
    void subscribe() {
        client->routeEvents().subscribe(
            [this](const UserRouteEventArgs& event) { routeEvents.push_back(event.routeId); });
    }
    void answerAtOnce() {
        service.setHandler([](const std::string&, const Json&) {
            return drevik::test::ScriptedService::Reply{Json::object(), std::nullopt};
        });
    }
    void holdRequests() {
        // No reply leaves the request recorded but open, so a test can answer it by hand.
        service.setHandler([](const std::string&, const Json&) { return std::nullopt; });
    }
    // The id of the request the service received last, once it has arrived.
    std::string lastRequestId(std::size_t expectedCount) {
        EXPECT_TRUE(waitUntil([&] { return service.requests().size() >= expectedCount; }));
        return service.requests().back()["reqId"].get<std::string>();
    }

    static std::string nested(std::size_t depth) {
        // A depth of 2 gives [[]].
        return std::string(depth, '[') + std::string(depth, ']');
    }
    static Json routeEvent(int routeId) {
        return Json{{"type", "UserRouteStatus"}, {"routeId", routeId}, {"status", "ROUTE_ACTIVE"}};
    }
    // A line the service handles well: an event, then a call answered.
    void goodLinesAreHandled(int routeId) {
        // Needs answerAtOnce() in force, or the call below times out. The route id must differ
        // from the last one received, or an old event would satisfy the wait.
        service.sendEvent(routeEvent(routeId));
        EXPECT_EQ(await(client->getApplicationMode()),
                  drevik::models::ApplicationMode::invisibleAccess);
        EXPECT_TRUE(
            waitUntil([&] { return !routeEvents.empty() && routeEvents.back() == routeId; }));
    }

    std::vector<int> routeEvents;
};

}  // namespace

TEST_F(ServiceLinesTest, HostileLinesLeaveTheClientAliveAndTheNextLinesAreHandled) {
    struct Case {
        const char* name;
        // Sends the hostile line; returns what must hold once the lines after it were handled.
        std::function<std::function<void()>(LogCapture&)> send;
    };
    const std::vector<Case> cases = {
        {"an event nested a hundred thousand levels deep",
         [this](LogCapture& log) {
             // Route 9 must never reach the subscriber: the list compared at the end of the test
             // holds just 1, 2 and 3.
             service.sendLine(R"({"reqId":"e","type":"event","data":{"type":"UserRouteStatus",)"
                              R"("routeId":9,"status":"ROUTE_ACTIVE","x":)" +
                              nested(100'000) + "}}");
             return [&log] { EXPECT_EQ(log.count("dropping an event nested too deeply"), 1u); };
         }},
        {"an answer nested a hundred thousand levels deep",
         [this](LogCapture&) {
             auto end = std::make_shared<CallEnd>();
             holdRequests();
             // Read before the call is made: with five requests recorded so far, the wait is for a
             // sixth.
             const std::size_t sent = service.requests().size() + 1;
             endOf(client->getRoute(1), end);
             const std::string reqId = lastRequestId(sent);
             // Affects later requests only; the held one stays open until the line below answers
             // it.
             answerAtOnce();
             service.sendLine(R"({"reqId":")" + reqId + R"(","type":"procedure","data":{"route":)" +
                              nested(100'000) + "}}");
             return [end] {
                 ASSERT_TRUE(waitUntil([&] { return end->done; }));
                 // Rethrowing a null exception pointer is undefined, so the check stops here if
                 // the call succeeded.
                 ASSERT_TRUE(end->failure);
                 EXPECT_THROW(std::rethrow_exception(end->failure),
                              drevik::link::AnswerDecodeError);
             };
         }},
        {"control characters in an unknown request id",
         [this](LogCapture& log) {
             // In a raw string the escapes travel as JSON text and become real control characters
             // only when the client parses the line.
             service.sendLine(
                 R"({"reqId":"\u001b[2J\u001b]0;owned\u0007\n[E] forged","type":"procedure"})");
             return [&log] {
                 EXPECT_EQ(log.count(R"(reqId \x1b[2J\x1b]0;owned\x07\x0a[E] forged, ignoring)"),
                           1u);
                 for (const std::string& line : log.lines()) {
                     // A raw line feed would let the forged "[E]" entry begin a log line of its
                     // own.
                     EXPECT_EQ(line.find_first_of("\x07\n"), std::string::npos) << line;
                     EXPECT_EQ(line.find("\x1b[2J"), std::string::npos) << line;
                 }
             };
         }},
    };
    int routeId = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh capture for each case keeps the expected count of one from including messages of
        // an earlier case.
        LogCapture log;
        const auto check = c.send(log);
        // The good lines follow the hostile one on the same socket, so once they are handled the
        // hostile line has been read too and its check can run.
        goodLinesAreHandled(++routeId);
        EXPECT_TRUE(client->isStarted());
        check();
    }
    EXPECT_EQ(routeEvents, (std::vector<int>{1, 2, 3}));
}

TEST_F(ServiceLinesTest, ALineThatNeverEndsDropsTheLinkOnceAndTheClientReconnects) {
    LogCapture log;
    QSignalSpy lost(client.get(), &RPCClient::linkLost);
    // Past 64 MiB without an end, in pieces as a service would write it.
    const std::string piece(4 * 1024 * 1024, 'x');
    service.sendRaw(R"({"reqId":"r","type":"procedure","data":")");
    // Counting from 0 to 16 sends 17 pieces of 4 MiB, 68 MiB of text, so the limit is passed with
    // the last of them.
    for (int i = 0; i <= 16; ++i) {
        service.sendRaw(piece);
    }
    ASSERT_TRUE(waitUntil([&] { return lost.count() == 1; }, std::chrono::seconds(120)));
    EXPECT_EQ(log.count("without ending; dropping the link"), 1u);
    EXPECT_FALSE(client->isStarted());

    // What the application does on a lost link: start afresh, subscribe again.
    service.closeClient();
    // closeClient() has emptied both slots, so the events sent below can only go to the new
    // connection.
    await(client->start());
    subscribe();
    goodLinesAreHandled(4);
    EXPECT_EQ(routeEvents, (std::vector<int>{4}));
    // Still one: neither the rest of the endless line nor the reconnect reported another loss.
    EXPECT_EQ(lost.count(), 1);
}

TEST_F(ServiceLinesTest, ATenMegabyteAnswerArrivesWholeAndTheEventSentAfterItComesAfterIt) {
    std::vector<std::string> order;
    client->routeEvents().subscribe(
        [&order](const UserRouteEventArgs&) { order.push_back("event"); });
    std::string content;
    // size() counts UTF-8 bytes: the first line takes 19 there but 16 UTF-16 units on the wire.
    // Its line feed is escaped when the envelope is dumped, so the whole content stays a single
    // line.
    for (int i = 0; content.size() < 10 * 1024 * 1024; ++i) {
        content += "line " + std::to_string(i) + " \u2192 Z\u00fcrich\n";
    }
    auto log = std::make_shared<ServiceLog>();
    auto end = std::make_shared<CallEnd>();
    // Holding the request lets the answer and the event be written back to back, with no turn of
    // the event loop between them.
    holdRequests();
    endOf(fetchServiceLog(client.get(), log, &order), end);
    const std::string reqId = lastRequestId(1);
    service.answer(reqId, Json{{"content", content}, {"platform", "linux"}});
    service.sendEvent(routeEvent(7));
    // Both conditions are needed, as the event may still be on its way when the call has ended.
    ASSERT_TRUE(
        waitUntil([&] { return end->done && order.size() == 2; }, std::chrono::seconds(60)));
    ASSERT_FALSE(end->failure);
    EXPECT_EQ(log->content, content);
    EXPECT_EQ(order, (std::vector<std::string>{"answer", "event"}));
}
