// The fault-injection switches of the control channel and the start flags, bad input on the
// wire, one client at a time, a clean stop on SIGTERM, and --help.

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>

#include "RawClient.h"
#include "ServiceSession.h"
#include "SimInstance.h"
#include "config/BuildConfig.h"

namespace drevik::simtest {
namespace {

// Each fixture test gets its own simulator process and works on two channels: text commands go
// through sim.control(), which returns the reply line, and requests go to the endpoints under
// sim.rpcPath(). A fault is armed on the first channel before the request it should touch is sent
// on the second. RawClient serves the tests that look at single lines and the order of answers,
// ServiceSession those that use the client's own link. As gtest builds a new fixture for each
// test, a fault left armed cannot reach the next one. The SimFlags tests stand outside the fixture
// and start their own process.
class SimFaults : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a simulator
    // that did not start.
    void SetUp() override { ASSERT_TRUE(sim.start()); }

    SimInstance sim;
    RawClient client;
};

// The command takes a procedure, an error class, a JSON body and an optional count. With count 1
// the first call fails and the second succeeds; without a count the fault lasts until "off".
TEST_F(SimFaults, AnInjectedErrorIsAnsweredWithItsClassAndBodyForItsProcedureOnly) {
    ServiceSession session(sim.rpcPath());
    ASSERT_TRUE(session.open());
    // The sdk body has a message with spaces in it and is followed by the count, so the command
    // cannot be cut into words at blanks: the JSON text has to be read as a whole before the count
    // is.
    const std::vector<std::tuple<std::string, Json, link::RPCErrorClass>> errors = {
        {"platform",
         {{"platform_code", "ERR_NETWORK"}, {"message", ""}},
         link::RPCErrorClass::platform},
        {"sdk",
         {{"code", 1040}, {"message", "no route to the platform"}},
         link::RPCErrorClass::sdk},
        {"generic", {{"error", "boom"}, {"stack", "here"}}, link::RPCErrorClass::generic},
    };
    for (const auto& [errorClass, body, expected] : errors) {
        SCOPED_TRACE(errorClass);
        ASSERT_EQ(sim.control("fail get_dns_server " + errorClass + " " + body.dump() + " 1"),
                  "ok");
        const link::MethodAnswer failed = session.call("get_dns_server");
        // The assertion comes before the dereference below, which needs an optional that holds a
        // value.
        ASSERT_TRUE(failed.errorClass);
        EXPECT_EQ(*failed.errorClass, expected);
        EXPECT_EQ(failed.data, body);
        EXPECT_FALSE(session.call("get_dns_server").errorClass) << "only once";
    }
    ASSERT_EQ(sim.control(R"(fail get_token generic {"error":"down"})"), "ok");
    EXPECT_TRUE(session.call("get_token").errorClass);
    EXPECT_TRUE(session.call("get_token").errorClass) << "until turned off";
    // A fault still armed for get_token must leave other procedures alone.
    EXPECT_FALSE(session.call("get_dns_server").errorClass);
    ASSERT_EQ(sim.control("fail get_token off"), "ok");
    EXPECT_FALSE(session.call("get_token").errorClass);
    EXPECT_EQ(sim.control("fail get_token teapot {}"),
              "error: the error class must be platform, sdk or generic");
}

// Requests go out back to back and the answers are told apart by reqId, so each step checks the
// order on the wire. The steps share one connection, and each must use up or withdraw its fault
// before the next.
TEST_F(SimFaults, OutputFaultsReorderRepeatSplitAndSpoilLines) {
    ASSERT_TRUE(client.connect(sim.rpcPath()));

    // The delayed request is sent first yet answered last: a delay holds back only its own answer
    // and does not block the queue behind it.
    ASSERT_EQ(sim.control("delay get_dns_server 300"), "ok");
    const std::string slow = client.request("get_dns_server");
    const std::string quick = client.request("get_token");
    EXPECT_EQ(client.nextAnswer()->at("reqId"), quick);
    EXPECT_EQ(client.nextAnswer()->at("reqId"), slow);
    // The delay is taken off because get_dns_server is used again below, where the order must come
    // from the reversal alone.
    ASSERT_EQ(sim.control("delay get_dns_server 0"), "ok");

    // Two answers are collected and then written last first: get_token, then get_dns_server comes
    // back as get_dns_server, then get_token.
    ASSERT_EQ(sim.control("reverse 2"), "ok");
    const std::string first = client.request("get_token");
    const std::string second = client.request("get_dns_server");
    EXPECT_EQ(client.nextAnswer()->at("reqId"), second);
    EXPECT_EQ(client.nextAnswer()->at("reqId"), first);

    // A reversal withdrawn before it fills up still answers what it held.
    ASSERT_EQ(sim.control("reverse 3"), "ok");
    const std::string held = client.request("get_token");
    ASSERT_EQ(sim.control("clear-faults"), "ok");
    const auto released = client.nextAnswer();
    ASSERT_TRUE(released);
    EXPECT_EQ(released->at("reqId"), held);

    ASSERT_EQ(sim.control("duplicate 1"), "ok");
    const std::string twice = client.request("get_token");
    EXPECT_EQ(client.nextAnswer()->at("reqId"), twice);
    EXPECT_EQ(client.nextAnswer()->at("reqId"), twice);

    // This line is pushed without any request, so it is read with nextLine() and not as an answer.
    // Parsing with exceptions off returns a discarded value for text that is no JSON.
    ASSERT_EQ(sim.control("garbage"), "ok");
    const auto spoilt = client.nextLine();
    ASSERT_TRUE(spoilt);
    EXPECT_TRUE(Json::parse(*spoilt, nullptr, false).is_discarded());

    // However the bytes are cut up, the reader must end up with one whole line. The six characters
    // of ciCommitSHA show that nothing was lost from the middle, and the second answer shows that
    // the line after it still begins in the right place.
    ASSERT_EQ(sim.control("split 2"), "ok");
    const std::string pieces = client.request("get_service_info");
    const std::string after = client.request("get_token");
    const auto whole = client.nextAnswer();
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->at("reqId"), pieces);
    EXPECT_EQ(whole->at("data").at("ciCommitSHA").get<std::string>().size(), 6u);
    EXPECT_EQ(client.nextAnswer()->at("reqId"), after);
}

// Both faults are armed before the first call. If the spare copy of the DNS answer were taken for
// the answer to the second call, it would carry no applicationMode and the last check would fail.
TEST_F(SimFaults, TheClientsOwnLinkCopesWithSplitAndDuplicatedAnswers) {
    ServiceSession session(sim.rpcPath());
    ASSERT_TRUE(session.open());
    ASSERT_EQ(sim.control("split 1"), "ok");
    ASSERT_EQ(sim.control("duplicate 1"), "ok");
    EXPECT_EQ(session.ok("get_dns_server")["dnsServer"], "9.9.9.9");
    EXPECT_EQ(session.ok("get_application_mode")["applicationMode"], "invisibleAccess");
}

TEST_F(SimFaults, ServiceInformationEventsAndConsumptionOnCommand) {
    ServiceSession session(sim.rpcPath());
    ASSERT_TRUE(session.open());
    ASSERT_EQ(sim.control("build-id 0ther1"), "ok");
    // The message is the rest of the command line, blanks included. The single word "off" is kept
    // for clearing it, after which the field is null and not an empty text.
    ASSERT_EQ(sim.control("pre-boot-error the platform is unreachable"), "ok");
    const Json info = session.ok("get_service_info");
    EXPECT_EQ(info["ciCommitSHA"], "0ther1");
    EXPECT_EQ(info["preBootError"], "the platform is unreachable");
    ASSERT_EQ(sim.control("pre-boot-error off"), "ok");
    EXPECT_TRUE(session.ok("get_service_info")["preBootError"].is_null());

    // Route 7 was never started here: the event's JSON is passed to the client as given, whether
    // or not the service knows the route.
    ASSERT_EQ(
        sim.control(R"(event {"type":"UserRouteStatus","routeId":7,"status":"ROUTE_ACTIVE"})"),
        "ok");
    session.waitForRouteStatus(7, "ROUTE_ACTIVE");
    // The arguments are the threshold, the monthly percentage and the daily one. The threshold is
    // given in lower case and arrives in upper case.
    ASSERT_EQ(sim.control("consumption severely_exceeded 121.5 40"), "ok");
    const Json consumption = session.waitForEvent(
        [](const Json& event) { return event.value("type", "") == "UserDataConsumptionStatus"; });
    EXPECT_EQ(consumption["threshold"], "SEVERELY_EXCEEDED");
    EXPECT_EQ(consumption["monthlyPercentUsed"], 121.5);
    EXPECT_EQ(consumption["dailyPercentUsed"], 40);
    EXPECT_EQ(consumption["isDaily"], false);

    // After this the running version is listed under "eol", and the first entry of "latest" is
    // another version.
    ASSERT_EQ(sim.control("release eol"), "ok");
    const Json releases = session.ok("get_release_version_info");
    EXPECT_EQ(releases["eol"][0]["tag"], std::string(config::applicationVersion()));
    EXPECT_NE(releases["latest"][0]["tag"], std::string(config::applicationVersion()));
}

TEST_F(SimFaults, DisconnectDropsTheClientWhichCanComeBack) {
    ServiceSession session(sim.rpcPath());
    ASSERT_TRUE(session.open());
    ASSERT_EQ(sim.control("disconnect"), "ok");
    // The second session opens only after the first has seen its link go, so this checks a return
    // after a drop and not the replacement of a live client.
    EXPECT_TRUE(session.waitForLinkLost());
    ServiceSession again(sim.rpcPath());
    ASSERT_TRUE(again.open());
    EXPECT_FALSE(again.call("get_token").errorClass);
}

// Requests are counted from the command on: with 2, the first is answered and the second ends the
// process. Exit code 3 tells this end from a stop by SIGTERM, which gives 0.
TEST_F(SimFaults, ExitAfterEndsTheProcessOnTheChosenRequestWithoutAnsweringIt) {
    ASSERT_TRUE(client.connect(sim.rpcPath()));
    ASSERT_EQ(sim.control("exit-after 2"), "ok");
    const std::string answered = client.request("get_token");
    EXPECT_EQ(client.nextAnswer()->at("reqId"), answered);
    client.request("get_token");
    EXPECT_FALSE(client.nextAnswer(5000));
    EXPECT_EQ(sim.waitForExit(), 3);
}

TEST_F(SimFaults, BadInputIsAnsweredWithAGenericErrorOrDroppedAndServingGoesOn) {
    ASSERT_TRUE(client.connect(sim.rpcPath()));
    // Lines with no request id to answer are dropped.
    client.sendText("this is no JSON\r\n");
    // A numeric reqId counts as no request id, since only a text one can be answered.
    client.sendText("{\"reqId\": 5, \"procedure\": \"get_token\"}\r\n");
    client.sendText("[\"get_token\"]\r\n");
    const std::string alive = client.request("get_token");
    // The next answer belongs to the valid request, which proves that none of the three lines
    // before it was answered.
    EXPECT_EQ(client.nextAnswer()->at("reqId"), alive);

    // Every line here carries a text reqId, so each must be answered under that id. The last one
    // is well-formed JSON whose Id holds 200,000 nested arrays; it has to be refused for its
    // depth, without bringing the service down.
    const std::vector<std::pair<const char*, std::string>> generic = {
        {"no procedure", R"({"reqId":"r1","type":"procedure","data":{}})"},
        {"an event sent to the service",
         R"({"reqId":"r2","type":"event","procedure":"get_token"})"},
        {"an unknown procedure",
         R"({"reqId":"r3","type":"procedure","procedure":"get_weather","data":{}})"},
        {"a body that is no object",
         R"({"reqId":"r4","type":"procedure","procedure":"get_token","data":"x"})"},
        {"a key of the wrong type",
         R"({"reqId":"r5","type":"procedure","procedure":"get_route","data":{"routeId":"x"}})"},
        {"a missing key",
         R"({"reqId":"r6","type":"procedure","procedure":"set_dns_server","data":{}})"},
        {"a start with nothing to start",
         R"({"reqId":"r7","type":"procedure","procedure":"do_route_start","data":{"mode":"privacy"}})"},
        {"an unknown setting type",
         R"({"reqId":"r8","type":"procedure","procedure":"set_auto_retry_params","data":{"settingType":"all","autoRetryParams":{}}})"},
        {"a malformed constraint",
         R"({"reqId":"r9","type":"procedure","procedure":"do_set_access_route_constraint","data":{"command":"add","routeConstraint":{"pu1":"Europe"}}})"},
        {"a body nested far too deeply",
         R"({"reqId":"r10","type":"procedure","procedure":"do_set_platform_route_constraint","data":{"key":1,"command":"modify","platformrouteConstraint":{"Id":)" +
             std::string(200000, '[') + std::string(200000, ']') + "}}}"},
    };
    for (const auto& [what, line] : generic) {
        SCOPED_TRACE(what);
        client.sendText(line + "\r\n");
        const auto answer = client.nextAnswer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->at("reqId"), Json::parse(line)["reqId"]);
        EXPECT_EQ(answer->at("errorClass"), "generic");
        EXPECT_FALSE(answer->at("data").at("error").get<std::string>().empty());
    }
    // The same connection must still serve after all the refusals, the deeply nested body
    // included.
    const std::string still = client.request("get_service_info");
    EXPECT_EQ(client.nextAnswer()->at("reqId"), still);
    EXPECT_NE(sim.output().indexOf("unknown procedure get_weather"), -1);
}

TEST_F(SimFaults, ANewClientReplacesTheCurrentOne) {
    ServiceSession first(sim.rpcPath());
    ASSERT_TRUE(first.open());
    ServiceSession second(sim.rpcPath());
    ASSERT_TRUE(second.open());
    EXPECT_TRUE(first.waitForLinkLost());
    EXPECT_FALSE(second.call("get_token").errorClass);
}

// A client may write its first request the moment its connections are accepted, just after a
// probe or an earlier try left one endpoint half-open and went; every such request is answered.
TEST_F(SimFaults, AFirstRequestWrittenAtOnceIsAnswered) {
    // The four cases take turns by round % 4: 0 and 1 run without a probe, 2 and 3 with one, and
    // odd rounds pass true to connect(). 200 rounds give each case 50 tries, as a lost first
    // request is a matter of timing.
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        if (round % 4 >= 2) {
            // The probe connects to the _tx endpoint alone and is destroyed at the end of this
            // block, so its connection is already half-open and gone when the real client arrives.
            QLocalSocket probe;
            probe.connectToServer(QString::fromStdString(sim.rpcPath() + "_tx"));
            ASSERT_TRUE(probe.waitForConnected(5000));
        }
        RawClient quick;
        ASSERT_TRUE(quick.connect(sim.rpcPath(), round % 2 == 1));
        const std::string reqId = quick.request("get_token");
        const auto answer = quick.nextAnswer();
        ASSERT_TRUE(answer) << sim.output().toStdString();
        EXPECT_EQ(answer->at("reqId"), reqId);
    }
}

TEST_F(SimFaults, SigtermStopsCleanlyAndRemovesTheEndpoints) {
    EXPECT_EQ(sim.terminate(), 0);
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(sim.rpcPath()) + "_tx"));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(sim.rpcPath()) + "_rx"));
}

// The flags are needed at launch, so this test cannot use the fixture, whose SetUp starts the
// simulator without any. The value of --fault is a whole control command in the same wording as
// above.
TEST(SimFlags, StartFlagsSetFaultsReleasesAndTheBuild) {
    SimInstance sim;
    ASSERT_TRUE(
        sim.start({"--build-id", "f1a9b2", "--pre-boot-error", "no platform", "--newer-release",
                   "--fault", R"(fail get_dns_server sdk {"code":1031,"message":"tcp"})"}));
    ServiceSession session(sim.rpcPath());
    ASSERT_TRUE(session.open());
    const Json info = session.ok("get_service_info");
    EXPECT_EQ(info["ciCommitSHA"], "f1a9b2");
    EXPECT_EQ(info["preBootError"], "no platform");
    const Json releases = session.ok("get_release_version_info");
    EXPECT_NE(releases["latest"][0]["tag"], std::string(config::applicationVersion()));
    // The position of this build within "current" is not fixed, so the whole list is searched.
    bool listed = false;
    for (const Json& release : releases["current"]) {
        listed |= release["tag"] == std::string(config::applicationVersion());
    }
    EXPECT_TRUE(listed) << "this build is still current";
    EXPECT_EQ(session.call("get_dns_server").data["code"], 1031);
}

TEST(SimFlags, HelpDocumentsTheFlagsAccountsAndCommands) {
    QProcess help;
    // The program is run directly from the path in DREVIKD_SIM, since --help prints its text and
    // exits without ever serving.
    help.start(qEnvironmentVariable("DREVIKD_SIM"), {"--help"});
    ASSERT_TRUE(help.waitForFinished(10000));
    EXPECT_EQ(help.exitCode(), 0);
    const QByteArray text = help.readAllStandardOutput();
    for (const char* expected :
         {"--rpc-path", "--data-dir", "--build-id", "--probe", "--wait", "--control-path",
          "--route-delay", "--chaos-rate", "--token-lifetime", "--fault", "--demo-password",
          "DREVIKSIMULATORDEMOTOTPSECRETKEY", "mfa@drevik.example", "dvcDemoWorkstationToken",
          "lose-route", "invalidate-token", "exit-after", "consumption"}) {
        EXPECT_TRUE(text.contains(expected)) << expected;
    }
}

}  // namespace
}  // namespace drevik::simtest
