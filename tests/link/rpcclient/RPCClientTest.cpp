/*
 * Drives the client against a scripted service and checks how answers, events, failures and a lost
 * link reach its callers. A handler that returns a reply answers the request at once, while one
 * that returns nothing leaves it open until the test answers by request id. Calls that must stay
 * open go through launch, which starts them without blocking and records how they end. Such tests
 * wait until the requests have arrived, answer them in a chosen order, and then wait for the
 * recorded outcomes.
 */
#include <QSignalSpy>

#include <nlohmann/json.hpp>

#include "ClientFixture.h"
#include "LogCapture.h"
#include "link/LinkClosedError.h"
#include "link/api/DrevikAPIException.h"
#include "link/api/DrevikSDKException.h"
#include "link/api/DrevikServiceError.h"
#include "link/core/ServiceEvents.h"
#include "models/JsonDecodeError.h"

using namespace drevik::link;
using drevik::test::await;
using drevik::test::ScriptedService;
using drevik::test::waitUntil;

namespace {

class RPCClientTest : public drevik::test::ClientFixture {
protected:
    // Holds every request until the test answers it.
    void holdRequests() {
        service.setHandler([](const std::string&, const Json&) { return std::nullopt; });
    }
    std::string reqIdOf(std::size_t index) const {
        // Throws if the request has not arrived yet, so callers first wait until enough requests
        // are recorded.
        return service.requests().at(index)["reqId"].get<std::string>();
    }

    // Starts a task and keeps its outcome for later checks.
    template <typename T>
    struct Outcome {
        // Stays empty when the task throws; then error holds the exception instead.
        std::optional<T> value;
        std::exception_ptr error;
        bool done = false;
    };
    // The task and the shared outcome are taken by value, so the coroutine keeps both alive even
    // after launch has returned.
    template <typename T>
    static QCoro::Task<void> track(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome) {
        try {
            outcome->value.emplace(co_await std::move(task));
        } catch (...) {
            // Catches every type, so a failure is kept for std::rethrow_exception and does not get
            // lost in a task nobody awaits.
            outcome->error = std::current_exception();
        }
        // Set last on both paths, so a test that sees done can read value or error.
        outcome->done = true;
    }
    // Gives a void task a bool result, since std::optional<void> cannot exist. An exception passes
    // through co_await and reaches track unchanged.
    static QCoro::Task<bool> completion(QCoro::Task<void> task) {
        co_await std::move(task);
        co_return true;
    }
    // Preferred over the template for a void task, then forwards to the template with T as bool.
    std::shared_ptr<Outcome<bool>> launch(QCoro::Task<void> task) {
        return launch(completion(std::move(task)));
    }
    template <typename T>
    std::shared_ptr<Outcome<T>> launch(QCoro::Task<T> task) {
        auto outcome = std::make_shared<Outcome<T>>();
        // QCoro tasks run as soon as they are called, up to their first suspension, so the
        // returned task can be dropped and the call still goes on.
        track(std::move(task), outcome);
        return outcome;
    }
};

Json routeJson(int id, const char* status = "ROUTE_ACTIVE") {
    Json route = Json::object();
    route["id"] = id;
    route["status"] = status;
    return route;
}

Json routeEvent(int id, const char* status) {
    Json body = Json::object();
    body["type"] = "UserRouteStatus";
    body["routeId"] = id;
    body["status"] = status;
    return body;
}

TEST_F(RPCClientTest, AStartTakesTheLinkOpenedAheadAndAStopDropsIt) {
    service.setHandler([](const std::string&, const Json&) {
        return ScriptedService::Reply{Json{{"route", routeJson(7)}}, std::nullopt};
    });
    // Baseline for the counts below, so connections made earlier in the fixture do not matter.
    const int before = service.clientsConnected();
    RPCClient early(service.basePath());
    early.openAhead();
    ASSERT_TRUE(waitUntil([&] { return service.clientsConnected() == before + 1; }));
    await(early.start());
    EXPECT_EQ(await(early.getRoute(7))->id, 7);
    // Checked after a full round trip: the count is still one above the baseline, so start() used
    // the waiting link and opened no second one.
    EXPECT_EQ(service.clientsConnected(), before + 1);

    // A link opened ahead and then stopped is not taken by the next start.
    early.openAhead();
    ASSERT_TRUE(waitUntil([&] { return service.clientsConnected() == before + 2; }));
    early.stop();
    await(early.start());
    EXPECT_EQ(await(early.getRoute(7))->id, 7);
    // One link for the first start, one opened ahead and dropped by stop(), and one fresh for the
    // last start make three.
    EXPECT_EQ(service.clientsConnected(), before + 3);
}

TEST_F(RPCClientTest, AnswersInReverseOrderReachTheirOwnCallers) {
    holdRequests();
    auto first = launch(client->getRoute(1));
    auto second = launch(client->getRoute(2));
    ASSERT_TRUE(waitUntil([&] { return service.requests().size() == 2; }));

    // The second request is answered first. Were answers paired by arrival, the first caller would
    // get route 2 with PENDING_STOP.
    service.answer(reqIdOf(1), Json{{"route", routeJson(2, "PENDING_STOP")}});
    service.answer(reqIdOf(0), Json{{"route", routeJson(1)}});
    ASSERT_TRUE(waitUntil([&] { return first->done && second->done; }));
    // Two dereferences: the first opens the outcome's optional, the second the optional route that
    // getRoute returns.
    EXPECT_EQ((*first->value)->id, 1);
    EXPECT_EQ((*first->value)->status, drevik::models::UserRouteStatus::ROUTE_ACTIVE);
    EXPECT_EQ((*second->value)->id, 2);
    EXPECT_EQ((*second->value)->status, drevik::models::UserRouteStatus::PENDING_STOP);
}

TEST_F(RPCClientTest, AnEventBetweenTwoAnswersReachesEverySubscriberInOrder) {
    std::vector<std::string> seen;
    client->routeEvents().subscribe([&seen](const UserRouteEventArgs& event) {
        seen.push_back("a" + std::to_string(event.routeId));
    });
    client->routeEvents().subscribe([&seen](const UserRouteEventArgs& event) {
        seen.push_back("b" + std::to_string(event.routeId));
    });
    std::vector<bool> tokens;
    client->tokenEvents().subscribe(
        [&tokens](const TokenManagerEventArgs& event) { tokens.push_back(event.isTokenValid); });

    holdRequests();
    auto first = launch(client->getRefreshPeriod());
    auto second = launch(client->getMaxAutoReconnect());
    ASSERT_TRUE(waitUntil([&] { return service.requests().size() == 2; }));
    service.answer(reqIdOf(0), Json{{"refreshPeriod", "5m"}});
    service.sendEvent(routeEvent(9, "ROUTE_ACTIVE"));
    service.sendEvent(routeEvent(9, "route_active"));  // unreadable: dropped, the rest goes on
    service.sendEvent(Json{{"type", "UserTokenStatus"}, {"isTokenValid", false}});
    // A type with no subscribers here: it must add nothing to either list and must not disturb the
    // answer that follows.
    service.sendEvent(Json{{"type", "SomethingElse"}});
    service.answer(reqIdOf(1), Json{{"maxAutoReconnect", 4}});

    // The token event was sent after both route events, so waiting for it too gives the route
    // subscribers their turn before seen is compared.
    ASSERT_TRUE(waitUntil([&] { return first->done && second->done && !tokens.empty(); }));
    EXPECT_EQ(*first->value, "5m");
    EXPECT_EQ(*second->value, 4);
    // One entry per subscriber, in order of subscription, and none from the unreadable event.
    EXPECT_EQ(seen, (std::vector<std::string>{"a9", "b9"}));
    EXPECT_EQ(tokens, std::vector<bool>{false});
}

TEST_F(RPCClientTest, UnknownRouteIsNone) {
    // Asked twice: first with the fixture's own default reply, then with an explicit null route.
    // Both must give an empty result and not an exception.
    EXPECT_FALSE(await(client->getRoute(404)));
    service.setHandler([](const std::string&, const Json&) {
        return ScriptedService::Reply{Json{{"route", nullptr}}, std::nullopt};
    });
    EXPECT_FALSE(await(client->getRoute(404)));
}

TEST_F(RPCClientTest, StopAllRoutesWithNoneAsksOnlyForTheRoutes) {
    service.setHandler([](const std::string&, const Json&) {
        return ScriptedService::Reply{Json{{"routes", Json::array()}}, std::nullopt};
    });
    await(client->stopAllRoutes());
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0]["procedure"], "get_all_routes");
}

TEST_F(RPCClientTest, StopAllRoutesSendsEveryStopAtOnceAndFailsWithTheFirstFailure) {
    // The return type is spelled out because the two branches return different types, which a
    // lambda cannot deduce. Only the route list is answered; the stops stay open.
    service.setHandler(
        [](const std::string& procedure, const Json&) -> std::optional<ScriptedService::Reply> {
            if (procedure == "get_all_routes") {
                return ScriptedService::Reply{
                    Json{{"routes", Json::array({routeJson(1), routeJson(2), routeJson(3)})}}, {}};
            }
            return std::nullopt;
        });
    auto outcome = launch(client->stopAllRoutes());
    // Three stops arrive while none has been answered, which rules out a client that waits for
    // each stop before sending the next.
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("do_route_stop").size() == 3; }));
    EXPECT_FALSE(outcome->done);

    const auto stops = service.requestsFor("do_route_stop");
    std::vector<int> ids;
    for (const Json& stop : stops) {
        ids.push_back(stop["data"]["routeId"].get<int>());
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));

    // Route 2 fails first and route 3 second, with different error classes, so the exception
    // caught at the end tells which failure was kept.
    service.answer(stops[1]["reqId"], Json{{"code", 1031}, {"message", "reset"}}, "sdk");
    service.answer(stops[2]["reqId"], Json{{"error", "later"}}, "generic");
    // A later answer on the same pipe: once it is in, the two failures have been handled.
    auto probe = launch(client->getToken());
    // One route list, three stops and this token call make five, so the token request is at index
    // 4.
    ASSERT_TRUE(waitUntil([&] { return service.requests().size() == 5; }));
    service.answer(reqIdOf(4), Json::object());
    ASSERT_TRUE(waitUntil([&] { return probe->done; }));
    EXPECT_FALSE(outcome->done);  // one stop still unanswered
    // The last stop succeeds, which lets the call finish but must not hide the earlier failure.
    service.answer(stops[0]["reqId"], Json::object());
    ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
    try {
        // An exception of another type escapes the catch below and fails the test.
        std::rethrow_exception(outcome->error);
    } catch (const DrevikSDKException& error) {
        EXPECT_EQ(error.code(), DrevikSDKError::tcp_error);
    }
}

TEST_F(RPCClientTest, FailuresArriveAsTheirKinds) {
    // The brackets mark texts that came through this function: the platform error below carries
    // them, the sdk and generic ones do not.
    client->setErrorTexts([](std::string_view key) { return "[" + std::string(key) + "]"; });
    const struct {
        const char* errorClass;
        Json body;
    } failures[] = {
        {"platform", Json{{"platform_code", "ERR_NOT_ENOUGH_NODES"}}},
        {"sdk", Json{{"code", 1040}}},
        {"generic", Json::object()},
        {"sdk", Json{{"message", "no code"}}},
    };
    std::vector<std::string> caught;
    for (const auto& failure : failures) {
        service.setHandler([&failure](const std::string&, const Json&) {
            return ScriptedService::Reply{failure.body, failure.errorClass};
        });
        // Clauses are tried from top to bottom, so the base class has to stay last or it would
        // take the errors derived from it.
        try {
            await(client->getApplicationMode());
            // Keeps the list aligned with the table: a call that wrongly succeeds shows up at its
            // own position.
            caught.push_back("none");
        } catch (const DrevikAPIException& error) {
            caught.push_back("api " + error.message());
        } catch (const DrevikSDKException& error) {
            caught.push_back("sdk " + error.message());
        } catch (const DrevikServiceError& error) {
            caught.push_back("service " + error.error());
        } catch (const drevik::link::LinkError& error) {
            // An answer that cannot be read still arrives under the link's one base.
            caught.push_back(error.kind() == drevik::link::LinkErrorKind::decode ? "decoding"
                                                                                 : error.what());
        }
    }
    // Matched to the table by position. An empty generic body falls back to "Unknown error", and
    // an sdk body without a code counts as a decoding failure.
    EXPECT_EQ(caught, (std::vector<std::string>{
                          "api [error.there_are_not_enough_nodes_to_make_a_route]",
                          "sdk connectivity_error", "service Unknown error", "decoding"}));
}

TEST_F(RPCClientTest, LogLinesMaskSecretsInRequestsAndAnswers) {
    // Created before the calls, so that their log lines are captured.
    drevik::test::LogCapture log;
    service.setHandler([](const std::string& procedure, const Json&) {
        // The secret comes back under "token" in one answer and under "value" in the other, so
        // masking is tested for both keys.
        return ScriptedService::Reply{procedure == "get_token" ? Json{{"token", "tok-secret"}}
                                                               : Json{{"value", "tok-secret"}},
                                      std::nullopt};
    });
    await(client->userSignin("ann@example.org", "hunter2"));
    EXPECT_EQ(await(client->getToken()), "tok-secret");  // masked in the log, not in the result

    // The expected text stops right before the password's value, so it pins the line's form
    // without fixing what the mask looks like. The email stays readable.
    EXPECT_EQ(log.count("\u2728 [RPCClient] invokeMethod<String>(do_platform_user_login, "
                        "{ \"json_data\": {\"email\":\"ann@example.org\",\"password\":"),
              1u);
    EXPECT_EQ(log.count("\u2728 [RPCClient] get_token ==> {\"data\":{\"token\":"), 1u);
    // Counted over the whole captured log, so a leak in any line fails the test, not just in the
    // two lines matched above.
    EXPECT_EQ(log.count("hunter2"), 0u);
    EXPECT_EQ(log.count("tok-secret"), 0u);
}

TEST_F(RPCClientTest, LostLinkFailsWaitingCallsAndDropsSubscribers) {
    QSignalSpy lost(client.get(), &RPCClient::linkLost);
    client->routeEvents().subscribe([](const UserRouteEventArgs&) {});
    holdRequests();
    auto waiting = launch(client->getAllRoutes());
    ASSERT_TRUE(waitUntil([&] { return service.requests().size() == 1; }));

    service.closeClient();
    // Waits for both the signal and the failed call, so the test does not depend on which comes
    // first.
    ASSERT_TRUE(waitUntil([&] { return lost.count() == 1 && waiting->done; }));
    EXPECT_THROW(std::rethrow_exception(waiting->error), LinkClosedError);
    // Subscriptions do not survive a lost link, so code that restarts the client has to subscribe
    // again.
    EXPECT_EQ(client->routeEvents().subscriberCount(), 0u);
    EXPECT_FALSE(client->isStarted());

    // The next start opens a fresh link to the service.
    service.setHandler([](const std::string&, const Json&) {
        // Replaces the holding handler; with that one still in place the call below would never be
        // answered. The single string must come back as a list of one.
        return ScriptedService::Reply{Json{{"dnsServer", "9.9.9.9"}}, std::nullopt};
    });
    await(client->start());
    EXPECT_EQ(await(client->getDnsServers()), std::vector<std::string>{"9.9.9.9"});
}

TEST_F(RPCClientTest, LocalRefusals) {
    // An empty server list is refused with an exception before anything is sent.
    EXPECT_THROW(await(client->setDnsServers({})), std::invalid_argument);
    RPCClient notStarted(service.basePath());
    EXPECT_THROW(await(notStarted.getToken()), LinkClosedError);
    // Checked last, so it covers both refusals: neither the bad argument nor the call on a client
    // that was not started reached the service.
    EXPECT_TRUE(service.requests().empty());
}

}  // namespace
