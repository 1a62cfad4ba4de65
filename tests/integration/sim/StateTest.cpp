// The service's state on disk: kept across a clean restart and across kill -9, a corrupt file
// moved aside, a failed write refused rather than acknowledged, routes that start with the
// service.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ConstraintJson.h"
#include "ServiceSession.h"
#include "SimInstance.h"
#include "support/AwaitTask.h"

namespace drevik::simtest {
namespace {

// One stored setting: how it is set, how it is read back, and what the read must hold.
struct Setting {
    // The setter and the getter are separate procedures, and the body sent often differs from the
    // answer read back, so each has its own field.
    const char* setProcedure;
    Json setBody;
    const char* getProcedure;
    Json expected;  // compared with the whole answer
};

// Builds the list anew for each caller, so storeAll and expectAll work from the same values
// without sharing state. A setting added here is covered by both restart tests at once.
std::vector<Setting> settings() {
    Json access = allAutomatic();
    access["pr"]["country"] = "Canada";
    // Start on boot is off here and in the rule below, so these entries ask for no route when the
    // service comes up again.
    access["start_on_boot"] = false;
    const Json rule = {{"drevikRouteConstraint", allAutomatic()},
                       {"dataSource", ""},
                       {"dataSourceFilter", ""},
                       {"Route", Json::object()},
                       {"refreshPeriod", "30m"},
                       {"startOnBoot", false},
                       {"Id", 4},
                       {"filterName", "Office"},
                       {"destinationFilters", Json::array()}};
    const Json sdk = {{"logLevel", "Warning"},
                      {"sdkNodePort", 7100},
                      {"reconnectCount", 2},
                      {"isEnableDatetimeLog", true}};
    // Request and answer differ in places that must stay as they are. The platform rule goes in
    // under "platformrouteConstraint" with the numeric key 4 and comes back under
    // "platformRouteConstraint" with the string key "4". settingType and command are part of the
    // request only and are not expected in the answer.
    return {
        {"set_dns_server",
         {{"dnsServer", "1.1.1.1"}},
         "get_dns_server",
         {{"dnsServer", "1.1.1.1"}}},
        {"set_node_refresh_period",
         {{"refreshPeriod", "5m"}},
         "get_node_refresh_period",
         {{"refreshPeriod", "5m"}}},
        {"save_application_mode",
         {{"applicationMode", "anonymisationPlatform"}},
         "get_application_mode",
         {{"applicationMode", "anonymisationPlatform"}}},
        {"do_set_access_route_constraint",
         {{"routeConstraint", access}, {"command", "add"}},
         "get_access_route_constraint",
         {{"routeConstraint", access}}},
        {"do_set_platform_route_constraint",
         {{"key", 4}, {"platformrouteConstraint", rule}, {"command", "modify"}},
         "get_platform_route_constraint",
         {{"platformRouteConstraint", {{"4", rule}}}}},
        {"set_inv_access_auto_retry",
         {{"settingType", "setBoth"},
          {"autoRetryParams", {{"autoRetry", true}, {"killSwitch", true}}}},
         "get_inv_access_auto_retry",
         {{"autoRetryParams", {{"autoRetry", true}, {"killSwitch", true}}}}},
        {"do_set_connection_settings",
         {{"autoReconnect", true}, {"killSwitch", true}},
         "get_connection_settings",
         {{"autoReconnect", true}, {"killSwitch", true}}},
        {"do_set_sdk_config", sdk, "get_sdk_config", sdk},
        {"set_max_auto_reconnection",
         {{"maxAutoReconnect", 7}},
         "get_max_auto_reconnection",
         {{"maxAutoReconnect", 7}}},
    };
}

void storeAll(ServiceSession& session) {
    for (const Setting& setting : settings()) {
        SCOPED_TRACE(setting.setProcedure);
        // ok throws on an error answer, so a refused setting ends the test here instead of showing
        // up later as a wrong value.
        session.ok(setting.setProcedure, setting.setBody);
    }
}

void expectAll(ServiceSession& session) {
    for (const Setting& setting : settings()) {
        SCOPED_TRACE(setting.getProcedure);
        // Compares the whole answer, so a missing, changed or additional key fails as well. The
        // trace names the getter, as all settings share this one line.
        EXPECT_EQ(session.ok(setting.getProcedure), setting.expected);
    }
}

// The first session lives in an inner block, so its link is closed before the service is asked to
// stop. The second start uses the same SimInstance and with it the same data directory.
TEST(SimState, CleanRestartKeepsEverySettingAndTheSession) {
    SimInstance sim;
    ASSERT_TRUE(sim.start());
    {
        ServiceSession session(sim.rpcPath());
        ASSERT_TRUE(session.open());
        session.signIn();
        storeAll(session);
    }
    // terminate gives -1 for a crash or a timeout, so 0 shows that the service handled the signal
    // and left normally.
    EXPECT_EQ(sim.terminate(), 0);
    EXPECT_NE(sim.output().indexOf("SIGTERM received"), -1);

    ASSERT_TRUE(sim.start());
    ServiceSession session(sim.rpcPath());
    ASSERT_TRUE(session.open());
    expectAll(session);
    // The second session never signs in, so the account can only come from what the first run
    // stored.
    EXPECT_EQ(session.ok("get_platform_user_info")["email"], "demo@drevik.example");
}

// Differs from the clean restart in that the process gets no chance to save on exit: what the
// second run reads must have been on disk by the time each set was answered. The client is still
// connected when the kill comes.
TEST(SimState, KillNineAfterTheAnswerLosesNothing) {
    SimInstance sim;
    ASSERT_TRUE(sim.start());
    {
        ServiceSession session(sim.rpcPath());
        ASSERT_TRUE(session.open());
        session.signIn();
        storeAll(session);
        // The last set was answered; nothing is given time to be written after it.
        sim.kill();
    }
    ASSERT_TRUE(sim.start());
    ServiceSession session(sim.rpcPath());
    ASSERT_TRUE(session.open());
    expectAll(session);
    // There is no sign-in after the restart, so a token here means the session survived too.
    EXPECT_TRUE(session.ok("get_token")["token"].is_string());
}

TEST(SimState, UnreadableStateIsMovedAsideAndTheServiceStartsFresh) {
    const std::vector<std::pair<const char*, QByteArray>> files = {
        {"not JSON", "{\"schemaVersion\": 1, \"service\": {"},
        {"no object", "[1, 2, 3]"},
        {"no schema version", "{\"service\": {\"dnsServer\": \"1.1.1.1\"}}"},
        {"a later schema", "{\"schemaVersion\": 99, \"service\": {\"dnsServer\": \"1.1.1.1\"}}"},
        {"empty", ""},
    };
    for (const auto& [what, content] : files) {
        SCOPED_TRACE(what);
        // A new instance for each content has its own temporary directory, so the count of files
        // moved aside starts from zero each time.
        SimInstance sim;
        // The directory must exist before the first start, because the test puts the state file
        // there ahead of the service.
        ASSERT_TRUE(QDir().mkpath(sim.dataDir()));
        QFile file(sim.stateFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();

        ASSERT_TRUE(sim.start());
        ServiceSession session(sim.rpcPath());
        ASSERT_TRUE(session.open());
        EXPECT_EQ(session.ok("get_dns_server")["dnsServer"], "9.9.9.9");
        const QStringList aside =
            QDir(sim.dataDir()).entryList({"state.json.corrupt-*"}, QDir::Files);
        // Exactly one file must match, and the check stops the test otherwise, since first() below
        // needs an entry.
        ASSERT_EQ(aside.size(), 1);
        QFile kept(sim.dataDir() + "/" + aside.first());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The old content must be kept byte for byte, the empty file included.
        EXPECT_EQ(kept.readAll(), content);
        EXPECT_NE(sim.output().indexOf("moved aside"), -1);

        // The fresh state is stored as usual.
        session.ok("set_dns_server", {{"dnsServer", "4.4.4.4"}});
        QFile fresh(sim.stateFile());
        ASSERT_TRUE(fresh.open(QIODevice::ReadOnly));
        const Json stored = Json::parse(fresh.readAll().toStdString(), nullptr, false);
        // Reads the file itself and not the service's answer, so a value held only in memory would
        // not pass.
        EXPECT_EQ(stored["service"]["dnsServer"], "4.4.4.4");
    }
}

TEST(SimState, AStoredValueOfTheWrongTypeTakesItsDefaultAndKeepsTheRest) {
    SimInstance sim;
    ASSERT_TRUE(QDir().mkpath(sim.dataDir()));
    QFile file(sim.stateFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"schemaVersion": 1,
                   "service": {"dnsServer": 42, "refreshPeriod": "20m"}})");
    file.close();
    ASSERT_TRUE(sim.start());
    ServiceSession session(sim.rpcPath());
    ASSERT_TRUE(session.open());
    EXPECT_EQ(session.ok("get_dns_server")["dnsServer"], "9.9.9.9");
    EXPECT_EQ(session.ok("get_node_refresh_period")["refreshPeriod"], "20m");
}

TEST(SimState, ValuesOfTheWrongShapeDeepInsideTheFilesDoNotStopTheService) {
    SimInstance sim;
    ASSERT_TRUE(QDir().mkpath(sim.dataDir()));
    // Both files parse as JSON and have a schema version, so the wrong types are met only when the
    // single values are read. The valid DNS server shows that the state file was used and not
    // replaced by defaults.
    const std::vector<std::pair<QString, QByteArray>> files = {
        {sim.stateFile(), R"({"schemaVersion": 1,
            "service": {"token": "usrHandEdited", "dnsServer": "1.1.1.1",
                        "accessRouteConstraint": {"pu1": 5, "start_on_boot": "yes"},
                        "webUsers": [5, {"username": 1}]},
            "platform": {"tokens": [7, {"sha256": 5}]}})"},
        {sim.dataDir() + "/traffic.json", R"({"schemaVersion": 1,
            "traffic": {"runs": [5, {"runId": "a", "startMs": "y"}, {"runId": 1, "startMs": 1}],
                        "consumption": {"month": 5, "level": "x"}}})"},
    };
    for (const auto& [path, content] : files) {
        // The file object ends with each pass, which flushes and closes it before the service
        // starts.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    ASSERT_TRUE(sim.start({"--route-delay", "30"}));
    ServiceSession session(sim.rpcPath());
    ASSERT_TRUE(session.open());
    EXPECT_EQ(session.ok("get_dns_server")["dnsServer"], "1.1.1.1");
    const Json users = session.ok("get_all_auth_user")["credentialsList"];
    // Neither 5 nor a numeric username makes a user, so the list holds admin alone. The size is
    // asserted first because the next line indexes the list.
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0]["username"], "admin");
    // None of the three stored runs has both a string runId and a numeric startMs, so even this
    // wide time range finds no entry.
    EXPECT_EQ(session.ok("get_traffic_logs",
                         {{"timestampStart", 0},
                          {"timestampEnd", 4102444800000}})["trafficLogs"]["route_entries"],
              Json::array());
    // The access route's stored settings trip the action log; the route still runs and reports.
    session.signIn();
    const int id = session.ok(
        "do_route_start", {{"mode", "privacy"}, {"routeConstraint", allAutomatic()}})["routeId"];
    // Throws if the status does not arrive in time. The query after it checks that the service
    // reports the same status as its event.
    session.waitForRouteStatus(id, "ROUTE_ACTIVE");
    EXPECT_EQ(session.ok("get_route", {{"routeId", id}})["route"]["status"], "ROUTE_ACTIVE");
}

TEST(SimState, AChangeThatCannotBeWrittenIsRefusedAndNotMade) {
    SimInstance sim;
    ASSERT_TRUE(sim.start());
    ServiceSession session(sim.rpcPath());
    ASSERT_TRUE(session.open());
    session.ok("set_dns_server", {{"dnsServer", "1.1.1.1"}});
    // A directory where the state file goes: the rename that replaces the file fails.
    ASSERT_TRUE(QFile::remove(sim.stateFile()));
    ASSERT_TRUE(QDir().mkpath(sim.stateFile() + "/blocked"));

    // Uses call and not ok, because ok would throw on the error that is expected here.
    const link::MethodAnswer refused = session.call("set_dns_server", {{"dnsServer", "8.8.4.4"}});
    // Must stop the test when there is no error class, since the next line dereferences it.
    ASSERT_TRUE(refused.errorClass);
    EXPECT_EQ(*refused.errorClass, link::RPCErrorClass::generic);
    EXPECT_EQ(session.ok("get_dns_server")["dnsServer"], "1.1.1.1");
}

// Stores one access route and one platform rule, both marked to start with the service, then
// restarts and expects two active routes that no client asked for.
TEST(SimState, StoredRoutesThatStartWithTheServiceStart) {
    SimInstance sim;
    ASSERT_TRUE(sim.start({"--route-delay", "30"}));
    {
        ServiceSession session(sim.rpcPath());
        ASSERT_TRUE(session.open());
        session.signIn();
        Json access = allAutomatic();
        access["start_on_boot"] = true;
        session.ok("do_set_access_route_constraint",
                   {{"routeConstraint", access}, {"command", "add"}});
        // Route is null when the rule is stored. After the restart the service itself must have
        // filled it in, which the end of the test checks.
        const Json rule = {{"drevikRouteConstraint", allAutomatic()},
                           {"dataSource", ""},
                           {"dataSourceFilter", ""},
                           {"Route", nullptr},
                           {"refreshPeriod", "Off"},
                           {"startOnBoot", true},
                           {"Id", 2},
                           {"filterName", "Boot"},
                           {"destinationFilters", Json::array()}};
        session.ok("do_set_platform_route_constraint",
                   {{"key", 2}, {"platformrouteConstraint", rule}, {"command", "modify"}});
        // Storing the constraints starts nothing in the running service, so the routes seen later
        // come from the restart.
        EXPECT_TRUE(session.ok("get_all_routes")["routes"].empty());
    }
    EXPECT_EQ(sim.terminate(), 0);
    ASSERT_TRUE(sim.start({"--route-delay", "30"}));

    ServiceSession session(sim.rpcPath());
    ASSERT_TRUE(session.open());
    // Routes become active some time after the endpoints listen, so the state is polled. The size
    // is tested first, which keeps both index accesses in range.
    ASSERT_TRUE(test::waitUntil([&] {
        const Json routes = session.ok("get_all_routes")["routes"];
        return routes.size() == 2 && routes[0]["status"] == "ROUTE_ACTIVE" &&
               routes[1]["status"] == "ROUTE_ACTIVE";
    }));
    const Json stored = session.ok("get_platform_route_constraint")["platformRouteConstraint"];
    ASSERT_TRUE(stored["2"]["Route"].is_object());
    // The rule must name a route the service knows: its id is taken from the stored rule and
    // looked up with get_route.
    const int ruleRoute = stored["2"]["Route"]["id"];
    EXPECT_FALSE(session.ok("get_route", {{"routeId", ruleRoute}})["route"].is_null());
}

}  // namespace
}  // namespace drevik::simtest
