// The service's logs and local users through a real drevikd-sim: the action log and the traffic
// log of route runs, the action-log directory, data-consumption thresholds, destination rules,
// data sources, and the web interface's users over RPC and HTTP.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "ConstraintJson.h"
#include "ServiceSession.h"
#include "SimInstance.h"
#include "link/api/ParseRPCResponse.h"
#include "support/AwaitTask.h"

namespace drevik::simtest {
namespace {

// These tests make the service do something over RPC and then read what it recorded, through the
// log procedures, the log file or the web interface. The free functions build request bodies and
// reduce answers to what can be compared; this one gives a rule with Id 3 in which only the
// refresh period varies. The fixture's start() launches the simulator and opens a session; a test
// that restarts the service drops the session, terminates, starts the simulator again and calls
// open(). Flags for delays, rates and the clock make slow processes happen within a moment.
Json rule(const std::string& refresh) {
    return Json{{"drevikRouteConstraint", allAutomatic()},
                {"dataSource", "local_traffic_capture"},
                {"dataSourceFilter", ""},
                {"Route", Json::object()},
                {"refreshPeriod", refresh},
                {"startOnBoot", false},
                {"Id", 3},
                {"filterName", "Research"},
                {"destinationFilters", Json::array()}};
}

// User procedures on the link take a password as the hex digits of its SHA-256 hash, while the web
// login further down sends the password itself.
std::string sha256Hex(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

// Milliseconds since the epoch, the unit of the traffic log's timestamps, so the two can be
// compared directly.
qint64 now() {
    return QDateTime::currentMSecsSinceEpoch();
}

// Keeps the order of the log, so a single comparison checks which actions were recorded and in
// what sequence.
std::vector<std::string> actions(const Json& log) {
    std::vector<std::string> names;
    for (const Json& entry : log) {
        names.push_back(entry["action"]);
    }
    return names;
}

class SimLogs : public ::testing::Test {
protected:
    // A fatal assertion in a helper only leaves the helper. A caller that must stop as well wraps
    // the call in ASSERT_NO_FATAL_FAILURE.
    void start(const QStringList& extra = {}) {
        QStringList arguments{"--route-delay", "30"};
        arguments << extra;
        ASSERT_TRUE(sim.start(arguments));
        open();
    }

    // Separate from start() because a test that restarts the simulator itself needs only a new
    // session.
    void open() {
        session = std::make_unique<ServiceSession>(sim.rpcPath());
        ASSERT_TRUE(session->open());
    }

    // Seeded logs are large: their answers may take long to write and read under the sanitizers.
    static constexpr std::chrono::seconds kLargeLogWait{90};

    // The answer is first run through the client's own parser, so every test that reads the log
    // also checks that its shape is one the client accepts. The raw entries are returned for
    // comparison.
    Json actionLog() {
        const Json answer = session->ok("get_action_log", Json::object(), kLargeLogWait);
        EXPECT_NO_THROW(link::parseRPCResponse(link::RPCProcedureName::get_action_log, answer))
            << answer.dump();
        return answer["actionLogs"];
    }

    // Asks for the period from the epoch up to this moment and, like actionLog(), has the client's
    // parser check the answer before the entries are taken out.
    Json trafficLog() {
        const Json answer = session->ok(
            "get_traffic_logs", {{"timestampStart", 0}, {"timestampEnd", now()}}, kLargeLogWait);
        EXPECT_NO_THROW(link::parseRPCResponse(link::RPCProcedureName::get_traffic_logs, answer))
            << answer.dump();
        return answer["trafficLogs"]["route_entries"];
    }

    SimInstance sim;
    std::unique_ptr<ServiceSession> session;
};

// Each step adds known entries: the first "modify" of key 3 creates the rule and the second edits
// it; the run gives STARTED and CONNECTED, the restart REFRESHING and CONNECTED, the loss
// RECONNECTING and FAILED; the tunnel gives STARTED, CONNECTED and STOPPED, and the delete
// DELETED. That makes twelve, and the indexes used below (1, 3, 7, 8) count on this order.
TEST_F(SimLogs, RouteRunsAndRuleChangesAreRecordedInTheActionLog) {
    ASSERT_NO_FATAL_FAILURE(start());
    session->signIn();
    session->ok("do_set_platform_route_constraint",
                {{"key", 3}, {"platformrouteConstraint", rule("Off")}, {"command", "modify"}});
    session->ok("do_set_platform_route_constraint",
                {{"key", 3}, {"platformrouteConstraint", rule("10s")}, {"command", "modify"}});
    const int id = session->ok("do_set_user_route_from_config",
                               {{"multiRouteConstraints", rule("10s")}})["routeId"];
    session->waitForRouteStatus(id, "ROUTE_ACTIVE");
    // This procedure spells its key "routeID", unlike the "routeId" of the others.
    session->ok("restart_route", {{"routeID", id}});
    session->waitForRouteStatus(id, "ROUTE_ACTIVE");
    // Automatic reconnection was not turned on, so the lost route ends inactive and is logged as
    // failed.
    ASSERT_EQ(sim.control("lose-route " + std::to_string(id)), "ok");
    session->waitForRouteStatus(id, "ROUTE_INACTIVE");
    const int tunnel =
        session->ok("do_route_start",
                    {{"mode", "tunnel"},
                     {"service", session->ok("get_user_services_accesses")["list"][0]}})["routeId"];
    session->waitForRouteStatus(tunnel, "ROUTE_ACTIVE");
    session->ok("do_route_stop", {{"routeId", tunnel}});
    session->waitForRouteStatus(tunnel, "ROUTE_INACTIVE");
    session->ok("do_set_platform_route_constraint", {{"key", 3}, {"command", "delete"}});

    const Json log = actionLog();
    EXPECT_EQ(actions(log),
              (std::vector<std::string>{"ROUTE_CREATED", "ROUTE_EDITED", "ROUTE_STARTED",
                                        "ROUTE_CONNECTED", "ROUTE_REFRESHING", "ROUTE_CONNECTED",
                                        "ROUTE_RECONNECTING", "ROUTE_FAILED", "ROUTE_STARTED",
                                        "ROUTE_CONNECTED", "ROUTE_STOPPED", "ROUTE_DELETED"}));
    const Json& edited = log[1];
    // The two rule bodies differ only in the refresh period, so exactly one change must be listed.
    // Braces around one string make an array, so the expected features are ["refresh"].
    EXPECT_EQ(edited["changes"], (Json{{"refresh_period", {{"old", "Off"}, {"new", "10s"}}}}));
    EXPECT_EQ(edited["impacted_features"], Json{"refresh"});
    EXPECT_EQ(edited["route"]["name"], "Research");
    EXPECT_EQ(edited["route"]["id"], 3);
    // Two ids are in play: the entry's route carries the rule's id, 3, and the route nested inside
    // it carries the id of the run.
    EXPECT_EQ(log[3]["route"]["route"]["id"], id);
    EXPECT_EQ(log[7]["status"], "FAILED");
    EXPECT_EQ(log[7]["level"], "ERROR");
    EXPECT_FALSE(log[7]["error"].get<std::string>().empty());
    for (const Json& entry : log) {
        EXPECT_EQ(entry["user"], "demo@drevik.example");
    }
    EXPECT_EQ(log[0]["connection_mode"], "access");
    EXPECT_EQ(log[8]["connection_mode"], "services");

    // The log lives in its directory as JSON lines.
    const QString directory =
        QString::fromStdString(session->ok("get_action_log_file_path")["actionLogFilePath"]);
    QFile file(directory + "/drevik-actions.jsonl");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // One newline for each entry means that the last line is ended too, which the next append
    // relies on.
    EXPECT_EQ(file.readAll().count('\n'), static_cast<qsizetype>(log.size()));
}

TEST_F(SimLogs, AFailedStartIsRecordedWithItsError) {
    ASSERT_NO_FATAL_FAILURE(start());
    session->signIn();
    Json impossible = allAutomatic();
    // No node is in this country, so the start cannot be met. The caller gets an error and the log
    // gets a single ROUTE_FAILED, with no ROUTE_STARTED before it.
    impossible["pr"]["country"] = "Atlantis";
    EXPECT_TRUE(
        session->call("do_route_start", {{"mode", "privacy"}, {"routeConstraint", impossible}})
            .errorClass);
    const Json log = actionLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0]["action"], "ROUTE_FAILED");
    EXPECT_EQ(log[0]["error"], "There are not enough nodes to make a route.");
}

TEST_F(SimLogs, TheActionLogMovesToANewDirectoryAndRefusesOneItCannotUse) {
    ASSERT_NO_FATAL_FAILURE(start());
    session->signIn();
    session->ok("do_set_platform_route_constraint",
                {{"key", 3}, {"platformrouteConstraint", rule("Off")}, {"command", "modify"}});
    const QString old =
        QString::fromStdString(session->ok("get_action_log_file_path")["actionLogFilePath"]);
    // Neither this directory nor its parent is created by the test, so the service has to make
    // both.
    const QString moved = sim.dataDir() + "/elsewhere/actions";
    session->ok("set_action_log_file_path", {{"actionLogFilePath", moved.toStdString()}});
    EXPECT_EQ(session->ok("get_action_log_file_path")["actionLogFilePath"], moved.toStdString());
    EXPECT_TRUE(QFile::exists(moved + "/drevik-actions.jsonl"));
    // The file is moved and not copied: it is gone from the old place, and the entry written
    // before the move is still read back.
    EXPECT_FALSE(QFile::exists(old + "/drevik-actions.jsonl"));
    EXPECT_EQ(actionLog().size(), 1u);

    // A line torn by a killed service costs only itself: the next entry is read back.
    QFile log(moved + "/drevik-actions.jsonl");
    ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Append));
    // The fragment has no newline. If the next entry were simply appended, it would join the
    // fragment on one line and be lost with it, so the service must begin a new line first.
    log.write(R"({"timestamp":"2026-)");
    log.close();
    session->ok("do_set_platform_route_constraint", {{"key", 3}, {"command", "delete"}});
    EXPECT_EQ(actions(actionLog()), (std::vector<std::string>{"ROUTE_CREATED", "ROUTE_DELETED"}));

    // A plain file stands where a directory would be needed, so no directory can be made below it.
    QFile blocker(sim.dataDir() + "/a-file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    for (const QString& path : {sim.dataDir() + "/a-file/actions", QString("relative/actions")}) {
        SCOPED_TRACE(path.toStdString());
        const link::MethodAnswer refused =
            session->call("set_action_log_file_path", {{"actionLogFilePath", path.toStdString()}});
        ASSERT_TRUE(refused.errorClass);
        EXPECT_EQ(*refused.errorClass, link::RPCErrorClass::sdk);
    }
    // A refused path must leave the current one in force.
    EXPECT_EQ(session->ok("get_action_log_file_path")["actionLogFilePath"], moved.toStdString());
}

TEST_F(SimLogs, EachRunOfARouteLeavesTrafficEntriesThatSurviveARestart) {
    ASSERT_NO_FATAL_FAILURE(start({"--traffic-rate", "500"}));
    session->signIn();
    // Maps each run's id to the exit hop it had, to be compared with the log entry's "holonode".
    std::map<int, std::string> exits;
    for (int run = 0; run < 2; ++run) {
        const int id =
            session->ok("do_route_start",
                        {{"mode", "privacy"}, {"routeConstraint", allAutomatic()}})["routeId"];
        session->waitForRouteStatus(id, "ROUTE_ACTIVE");
        // The exit is read while the route is active, before the stop below.
        exits[id] = session->ok("get_route", {{"routeId", id}})["route"]["pr"];
        session->ok("do_route_stop", {{"routeId", id}});
        session->waitForRouteStatus(id, "ROUTE_INACTIVE");
    }
    const Json entries = trafficLog();
    ASSERT_EQ(entries.size(), 2u);
    // The two runs had the same request, so it is the uuid that tells them apart.
    EXPECT_NE(entries[0]["route_uuid"], entries[1]["route_uuid"]);
    for (const Json& entry : entries) {
        const int id = entry["route_id"];
        EXPECT_EQ(entry["holonode"], exits.at(id));
        EXPECT_GT(entry["consumption"]["down_bytes"].get<double>(), 0);
        EXPECT_GT(entry["consumption"]["up_bytes"].get<double>(), 0);
        EXPECT_LE(entry["timestamp_start"].get<qint64>(), entry["timestamp_end"].get<qint64>());
        EXPECT_FALSE(entry["visited"].empty());
    }
    // A period before the runs holds none of them.
    EXPECT_TRUE(
        session
            ->ok("get_traffic_logs",
                 {{"timestampStart", 0}, {"timestampEnd", 1000}})["trafficLogs"]["route_entries"]
            .empty());

    session.reset();
    EXPECT_EQ(sim.terminate(), 0);
    // Started without the traffic rate and without a sign-in, so the entries that come back can
    // only be those stored by the first process.
    ASSERT_TRUE(sim.start());
    open();
    EXPECT_EQ(trafficLog(), entries);
}

TEST_F(SimLogs, ASeededHistoryFillsBothLogsWithinTheirLimits) {
    // The flag takes days and runs a day: 30 times 120 is 3,600 runs, well above the 2,000 traffic
    // entries allowed here.
    ASSERT_NO_FATAL_FAILURE(start({"--seed-history", "30,120", "--traffic-log-limit", "2000"}));
    const Json log = actionLog();
    // A month of 120 runs a day is more than the action log keeps: the newest 10 000 stay.
    ASSERT_EQ(log.size(), 10'000u);
    // The log is ordered oldest first.
    EXPECT_LT(QDateTime::fromString(QString::fromStdString(log.front()["timestamp"]), Qt::ISODate),
              QDateTime::fromString(QString::fromStdString(log.back()["timestamp"]), Qt::ISODate));
    int edits = 0;
    for (const Json& entry : log) {
        if (entry["action"] == "ROUTE_EDITED") {
            ++edits;
            for (const auto& [field, change] : entry["changes"].items()) {
                EXPECT_NE(change["old"], change["new"]) << field;
            }
        }
    }
    // Without edits in the history, the check in the loop above would pass with nothing tested.
    EXPECT_GT(edits, 10);
    const Json entries = trafficLog();
    EXPECT_LE(entries.size(), 2'000u);
    // The lower bound catches a history that is too thin or a limit that cuts away far more than
    // it must.
    EXPECT_GT(entries.size(), 1'500u);
    for (const Json& entry : entries) {
        ASSERT_LE(entry["timestamp_end"].get<qint64>(), now());
    }
    // Written again, the history's runs replace the earlier ones.
    ASSERT_EQ(sim.control("seed-history 2 3").rfind("ok ", 0), 0u);
    const Json again = trafficLog();
    EXPECT_GT(again.size(), 0u);
    EXPECT_LT(again.size(), 200u);
    for (const Json& entry : again) {
        // A day is 86,400,000 ms. Three days are allowed for a history of two, which leaves room
        // at its far edge.
        EXPECT_GT(entry["timestamp_start"].get<qint64>(), now() - 3 * 86'400'000LL);
    }
    // In turn: no days, zero days, zero runs, too many days, one argument too many, and a word in
    // place of a number.
    for (const char* bad : {"seed-history", "seed-history 0", "seed-history 30 0",
                            "seed-history 400", "seed-history 3 4 5", "seed-history x"}) {
        EXPECT_EQ(sim.control(bad).rfind("error: ", 0), 0u) << bad;
    }
}

TEST_F(SimLogs, APinnedClockWritesTheSameHistoryOnAnyDay) {
    // A day the test does not run on, far from any change of daylight saving time.
    const qint64 pinned =
        QDateTime::fromString("2026-06-16T10:17:00Z", Qt::ISODate).toMSecsSinceEpoch();
    ASSERT_NO_FATAL_FAILURE(start({"--now", "2026-06-16T10:17:00Z", "--seed-history", "3,4"}));
    const Json first = trafficLog();
    ASSERT_GT(first.size(), 0u);
    for (const Json& entry : first) {
        EXPECT_LE(entry["timestamp_end"].get<qint64>(), pinned);
        // Four days back for a history of three, again with a day to spare at the far edge.
        EXPECT_GT(entry["timestamp_start"].get<qint64>(), pinned - 4 * 86'400'000LL);
    }
    // Inside this test the name hides the actions() helper.
    const Json actions = actionLog();
    ASSERT_GT(actions.size(), 0u);
    EXPECT_LT(
        QDateTime::fromString(QString::fromStdString(actions.back()["timestamp"]), Qt::ISODate)
            .toMSecsSinceEpoch(),
        pinned);

    // Pinned again a moment later, the history written again is the same, entry for entry.
    ASSERT_EQ(sim.control("now 2026-06-16T10:17:00Z"), "ok");
    ASSERT_EQ(sim.control("seed-history 3 4").rfind("ok ", 0), 0u);
    // Whole entries are compared, so run ids, uuids, nodes and byte counts must repeat as well as
    // the times.
    EXPECT_EQ(trafficLog(), first);

    // What the service records now is stamped by the pinned clock too.
    session->signIn();
    session->ok("do_set_platform_route_constraint",
                {{"key", 3}, {"platformrouteConstraint", rule("Off")}, {"command", "modify"}});
    const QDateTime created =
        QDateTime::fromString(QString::fromStdString(actionLog().back()["timestamp"]), Qt::ISODate);
    EXPECT_GE(created.toMSecsSinceEpoch(), pinned);
    // The entry may be later than the pinned instant, but by less than an hour (3,600,000 ms),
    // whatever the real date is.
    EXPECT_LT(created.toMSecsSinceEpoch(), pinned + 3'600'000);

    // A missing time, a word, and a date with month 13.
    for (const char* bad : {"now", "now yesterday", "now 2026-13-01T00:00:00Z"}) {
        EXPECT_EQ(sim.control(bad).rfind("error: ", 0), 0u) << bad;
    }
    ASSERT_EQ(sim.control("now off"), "ok");
}

TEST_F(SimLogs, CrossingTheMonthlyLimitsThresholdsPushesEvents) {
    // 20 KB a month against 2 MB/s: every threshold is crossed within a moment.
    ASSERT_NO_FATAL_FAILURE(start({"--monthly-limit", "0.00002", "--traffic-rate", "2000"}));
    session->signIn();
    session->ok("do_route_start", {{"mode", "privacy"}, {"routeConstraint", allAutomatic()}});
    double previous = 0;
    // All four are crossed almost at once, yet each must still arrive as its own event and in
    // rising order.
    for (const char* threshold : {"WARNING", "CRITICAL", "EXCEEDED", "SEVERELY_EXCEEDED"}) {
        SCOPED_TRACE(threshold);
        const Json event = session->waitForEvent(
            [](const Json& body) { return body.value("type", "") == "UserDataConsumptionStatus"; });
        EXPECT_EQ(event["threshold"], threshold);
        EXPECT_GE(event["monthlyPercentUsed"].get<double>(), previous);
        EXPECT_EQ(event["isDaily"], false);
        previous = event["monthlyPercentUsed"];
    }
    // The last event comes at 120 percent or more, that is, at 24 KB or more of the 20 KB allowed.
    EXPECT_GE(previous, 120);
}

TEST_F(SimLogs, DestinationRulesThatDoNotParseNameTheirLine) {
    ASSERT_NO_FATAL_FAILURE(start());
    const link::MethodAnswer refused = session->call(
        "get_parse_dest_filter", {{"destination_filters_size", 2},
                                  {"destination_filters", {"tcp;any;80", "tcp;any;99999"}}});
    ASSERT_TRUE(refused.errorClass);
    EXPECT_EQ(*refused.errorClass, link::RPCErrorClass::sdk);
    const std::string message = refused.data["message"];
    EXPECT_NE(message.find("Line 2"), std::string::npos) << message;
    EXPECT_NE(message.find("not a port number"), std::string::npos) << message;
    EXPECT_TRUE(session
                    ->ok("get_parse_dest_filter",
                         {{"destination_filters_size", 0}, {"destination_filters", {""}}})["list"]
                    .empty());
}

TEST_F(SimLogs, DataSourcesAreThisMachinesTrafficAndItsInterfaces) {
    ASSERT_NO_FATAL_FAILURE(start());
    // No list was given at the start, so the service reports the machine's own interfaces. The
    // loopback interface "lo" is looked for because a Linux machine has it whatever its hardware.
    const Json sources = session->ok("get_data_source")["list"];
    ASSERT_GE(sources.size(), 2u);
    EXPECT_EQ(sources[0], "local_traffic_capture");
    EXPECT_NE(std::find(sources.begin(), sources.end(), Json("network_interface_lo")),
              sources.end());
    session->signIn();
    // A name that get_data_source would not list is refused when the gateway is switched on.
    const link::MethodAnswer unknown =
        session->call("do_brelloc_mode_start_with_dataSources",
                      {{"dataSourceCount", 1}, {"datasources", {"network_interface_nosuch0"}}});
    ASSERT_TRUE(unknown.errorClass);
}

TEST_F(SimLogs, ARunningRuleIsRebuiltAtItsRefreshPeriodOnFreshNodes) {
    // "5m" at 3000 times the speed: every 100 ms.
    ASSERT_NO_FATAL_FAILURE(start({"--refresh-time-scale", "3000"}));
    session->signIn();
    session->ok("do_set_platform_route_constraint",
                {{"key", 3}, {"platformrouteConstraint", rule("5m")}, {"command", "modify"}});
    session->ok("do_set_platform_route_constraint",
                {{"key", 4}, {"platformrouteConstraint", rule("Off")}, {"command", "modify"}});
    Json refreshed = rule("5m");
    const int id = session->ok("do_set_user_route_from_config",
                               {{"multiRouteConstraints", refreshed}})["routeId"];
    Json still = rule("Off");
    // rule() always writes Id 3, so the id is changed to match the key 4 under which this rule was
    // stored.
    still["Id"] = 4;
    const int steady =
        session->ok("do_set_user_route_from_config", {{"multiRouteConstraints", still}})["routeId"];
    session->waitForRouteStatus(id, "ROUTE_ACTIVE");
    const Json before = session->ok("get_route", {{"routeId", id}});
    // Two refreshes: each a reconnect cycle back to active.
    for (int round = 0; round < 2; ++round) {
        // Clients see a refresh as RECONNECTING and then ROUTE_ACTIVE, the same statuses as after
        // a loss. Only the action log tells them apart, which the counts below check.
        session->waitForRouteStatus(id, "RECONNECTING");
        session->waitForRouteStatus(id, "ROUTE_ACTIVE");
    }
    const Json after = session->ok("get_route", {{"routeId", id}});
    EXPECT_NE(before, after);  // other nodes, whatever the ids' order
    // The rule with "Off" ran all the while beside the other one and must show nothing beyond its
    // own start.
    EXPECT_EQ(session->routeStatuses(steady),
              (std::vector<std::string>{"PENDING_START", "ROUTE_ACTIVE"}));
    const std::vector<std::string> logged = actions(actionLog());
    // At least two and not exactly two, since more refreshes may happen before the log is read.
    EXPECT_GE(std::count(logged.begin(), logged.end(), "ROUTE_REFRESHING"), 2);
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "ROUTE_RECONNECTING"), 0);

    // A stopped route is refreshed no more.
    session->ok("do_route_stop", {{"routeId", id}});
    session->waitForRouteStatus(id, "ROUTE_INACTIVE");
    const std::size_t seen = session->routeStatuses(id).size();
    // The condition never holds, so this simply waits 400 ms, four refresh periods of 100 ms, in
    // which a route still being refreshed would show new statuses.
    test::waitUntil([] { return false; }, std::chrono::milliseconds(400));
    EXPECT_EQ(session->routeStatuses(id).size(), seen);
}

TEST_F(SimLogs, AFixedDataSourceListReplacesTheMachinesAndBoundsTheGateway) {
    start(
        {"--data-sources", "network_interface_wlan0,local_traffic_capture,network_interface_eth0"});
    // The order of the flag is kept: local_traffic_capture stays in second place, although it
    // comes first in the machine's own list.
    EXPECT_EQ(session->ok("get_data_source")["list"],
              Json({"network_interface_wlan0", "local_traffic_capture", "network_interface_eth0"}));
    session->signIn();
    // An interface this machine has is unknown when the list does not name it.
    const link::MethodAnswer unlisted =
        session->call("do_brelloc_mode_start_with_dataSources",
                      {{"dataSourceCount", 1}, {"datasources", {"network_interface_lo"}}});
    ASSERT_TRUE(unlisted.errorClass);
    // eth0 is accepted because the list names it, whether or not the machine has such an
    // interface.
    EXPECT_FALSE(session
                     ->call("do_brelloc_mode_start_with_dataSources",
                            {{"dataSourceCount", 1}, {"datasources", {"network_interface_eth0"}}})
                     .errorClass);
}

TEST_F(SimLogs, AnEmptyFixedDataSourceListOffersNone) {
    ASSERT_NO_FATAL_FAILURE(start({"--data-sources", ""}));
    EXPECT_TRUE(session->ok("get_data_source")["list"].empty());
}

// One HTTP exchange with the web interface.
struct Reply {
    int status = 0;
    Json body;
    QByteArray cookie;
};

// Makes a request look synchronous: it waits until the reply has finished and copies out what the
// caller needs. Any method other than "POST" is sent as a GET, and then the body is ignored.
Reply http(quint16 port, const QString& method, const QString& path, const QByteArray& body = {},
           const QByteArray& cookie = {}) {
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);  // the service is on this machine
    QNetworkRequest request(QUrl(QString("http://127.0.0.1:%1%2").arg(port).arg(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    if (!cookie.isEmpty()) {
        request.setRawHeader("Cookie", cookie);
    }
    QNetworkReply* reply = method == "POST" ? manager.post(request, body) : manager.get(request);
    test::waitUntil([reply] { return reply->isFinished(); });
    Reply result;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray text = reply->readAll();
    // With exceptions off, a body that is no JSON gives a discarded value and does not end the
    // test.
    result.body = Json::parse(text.toStdString(), nullptr, false);
    // Set-Cookie has attributes after the first semicolon. Only the "name=value" part before it
    // belongs in the Cookie header of a later request.
    result.cookie = reply->rawHeader("Set-Cookie").split(';').first();
    reply->deleteLater();
    return result;
}

QByteArray login(const char* user, const char* password) {
    return QByteArray::fromStdString(Json{{"username", user}, {"password", password}}.dump());
}

TEST_F(SimLogs, WebUsersAreManagedOverTheLinkAndSignInOverHttp) {
    ASSERT_NO_FATAL_FAILURE(start());
    const std::string status = sim.control("status");
    ASSERT_EQ(status.rfind("ok ", 0), 0u);
    // The port is taken from the simulator's status and not assumed, after the "ok " in front of
    // the JSON is cut off.
    const quint16 port = Json::parse(status.substr(3))["webPort"];
    ASSERT_GT(port, 0);

    session->ok("add_auth_user", {{"user",
                                   {{"username", "auditor"},
                                    {"isAdmin", false},
                                    {"hashedPassword", sha256Hex("auditor-password")}}}});
    // In turn: a name already taken, differing only in case; a password that is no hash; a wrong
    // old password; a user that does not exist; and the admin account, which may not be deleted.
    const std::vector<std::pair<const char*, Json>> refused = {
        {"add_auth_user",
         {{"user",
           {{"username", "AUDITOR"}, {"isAdmin", false}, {"hashedPassword", sha256Hex("x")}}}}},
        {"add_auth_user", {{"user", {{"username", "clear"}, {"hashedPassword", "not a hash"}}}}},
        {"change_current_auth_user_password",
         {{"username", "auditor"},
          {"oldPasswordHash", sha256Hex("wrong")},
          {"newPasswordHash", sha256Hex("auditor-password-2")}}},
        {"delete_auth_user", {{"username", "nobody"}}},
        {"delete_auth_user", {{"username", "admin"}}},
    };
    for (const auto& [procedure, body] : refused) {
        SCOPED_TRACE(body.dump());
        const link::MethodAnswer answer = session->call(procedure, body);
        ASSERT_TRUE(answer.errorClass);
        EXPECT_EQ(*answer.errorClass, link::RPCErrorClass::generic);
    }
    // The admin, who was there from the start, and the auditor: none of the refused calls added or
    // removed anyone.
    EXPECT_EQ(session->ok("get_all_auth_user")["credentialsList"].size(), 2u);

    EXPECT_EQ(http(port, "POST", "/api/login", login("auditor", "wrong")).status, 401);
    const Reply wrong = http(port, "POST", "/api/login", login("auditor", "wrong"));
    EXPECT_FALSE(wrong.body["message"].get<std::string>().empty());
    // 70 times 1024 is 71,680 bytes, and they are no JSON either. The answer is 413 and not 400,
    // so the size is judged before the content.
    EXPECT_EQ(http(port, "POST", "/api/login", QByteArray(70 * 1024, 'x')).status, 413);
    EXPECT_EQ(http(port, "POST", "/api/login", "not json").status, 400);
    EXPECT_EQ(http(port, "GET", "/api/me").status, 401);

    const Reply signedIn = http(port, "POST", "/api/login", login("auditor", "auditor-password"));
    ASSERT_EQ(signedIn.status, 200);
    ASSERT_TRUE(signedIn.cookie.startsWith("drevik_web_session="));
    const Reply me = http(port, "GET", "/api/me", {}, signedIn.cookie);
    EXPECT_EQ(me.status, 200);
    EXPECT_EQ(me.body["username"], "auditor");
    // A sign-in over HTTP is also visible on the link.
    EXPECT_EQ(session->ok("get_current_auth_user")["credentials"]["username"], "auditor");
    EXPECT_EQ(http(port, "POST", "/api/logout", {}, signedIn.cookie).status, 200);
    // The same cookie is sent once more after the logout: the service itself must have ended the
    // session, whatever the client still holds.
    EXPECT_EQ(http(port, "GET", "/api/me", {}, signedIn.cookie).status, 401);

    session->ok("change_current_auth_user_password",
                {{"username", "auditor"},
                 {"oldPasswordHash", sha256Hex("auditor-password")},
                 {"newPasswordHash", sha256Hex("auditor-password-2")}});
    // The change takes effect at once: the old password is refused, and the next line signs in
    // with the new one.
    EXPECT_EQ(http(port, "POST", "/api/login", login("auditor", "auditor-password")).status, 401);
    EXPECT_EQ(http(port, "POST", "/api/login", login("auditor", "auditor-password-2")).status, 200);
    session->ok("delete_auth_user", {{"username", "auditor"}});
    EXPECT_EQ(http(port, "POST", "/api/login", login("auditor", "auditor-password-2")).status, 401);
    // Removing one user leaves the other able to sign in.
    EXPECT_EQ(http(port, "POST", "/api/login", login("admin", "drevik-admin-pass")).status, 200);
}

}  // namespace
}  // namespace drevik::simtest
