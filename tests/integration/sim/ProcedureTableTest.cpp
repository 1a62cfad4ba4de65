// Every procedure of the catalogue once, against a real drevikd-sim, each answer read by the
// client's own decoder (parseRPCResponse) and its content checked.

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDateTime>

#include <functional>
#include <set>

#include "ConstraintJson.h"
#include "ServiceSession.h"
#include "SimInstance.h"
#include "TestTotp.h"
#include "config/BuildConfig.h"
#include "link/api/ParseRPCResponse.h"
#include "link/api/RPCProcedureName.h"
#include "sim/SimListening.h"
#include "support/AwaitTask.h"

namespace drevik::simtest {
namespace {

// One row is one call: the loop in the first test builds the body, sends it, decodes the answer
// and then runs the check. Both functions may be left empty. A row without a body sends an empty
// object, and a row without a check is still tested for an error-free answer that the client's
// decoder accepts.
struct Row {
    std::string procedure;
    // A function rather than a ready value, because the whole table is built before the first
    // call. Bodies that use a route id, a service or a session id read the fixture's fields only
    // when their row's turn comes.
    std::function<Json()> body;
    // Runs on the raw JSON, not on the decoder's result. It may also store values in the fixture
    // for rows further down.
    std::function<void(const Json& answer)> check;
};

// Gives lowercase hex. The rows for the web interface's users send and compare such hashes, so the
// plain passwords appear only in this test.
std::string sha256(const std::string& text) {
    return QCryptographicHash::hash(QByteArray::fromStdString(text), QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

bool inDocumentationRanges(const std::string& address) {
    return address.rfind("192.0.2.", 0) == 0 || address.rfind("198.51.100.", 0) == 0 ||
           address.rfind("203.0.113.", 0) == 0;
}

// GoogleTest builds a new fixture for each test, so each one gets its own simulator and session,
// and no setting or route carries over from one test to the other.
class ProcedureTable : public ::testing::Test {
protected:
    // The order is fixed: the simulator must be running before its RPC path is used, and the
    // session must be open before it signs in. A failed assertion here keeps the test body from
    // running. The build id is read back by the get_service_info row, so the two strings must stay
    // equal.
    void SetUp() override {
        ASSERT_TRUE(
            sim.start({"--build-id", "abc123", "--route-delay", "30", "--retry-delay", "100"}));
        session = std::make_unique<ServiceSession>(sim.rpcPath());
        ASSERT_TRUE(session->open());
        session->signIn();
    }

    // Declared before the session so that it is destroyed after it: members go in reverse order,
    // and the client side closes while the simulator object still exists.
    SimInstance sim;
    std::unique_ptr<ServiceSession> session;
    // Values one row hands to a later one.
    int accessRoute = -1;
    int ruleRoute = -1;
    // Filled when the tunnel is started, then used by the rows that restart and stop it. The -1
    // stands until then.
    int tunnelRoute = -1;
    // The account's service list as the simulator gave it. Entry 0 starts the tunnel and entry 1
    // keys the stored service settings, so the row that fills it must come before both.
    Json services;
    // Kept from get_nodes_list so that get_route can look up which country an exit address belongs
    // to.
    Json holonodes;
    Json parsedFilters;
    std::string ssoSession;
};

// The order of the rows is part of the test. Setters come before the getters that read them back,
// a route is started before it is queried, restarted, stopped and cleared, and the web user is
// added before it is changed and deleted. Moving a row can break one far below it.
TEST_F(ProcedureTable, EveryProcedureAnswersInTheShapeTheClientReads) {
    // Sent by two rows, do_set_user_route_from_config and do_set_platform_route_constraint, which
    // capture it by reference. That works because it lives in the test body and outlasts the loop.
    // The second row's getter expects the filter name "Web" from here.
    const Json rule = {{"drevikRouteConstraint", allAutomatic()},
                       {"dataSource", "local_traffic_capture"},
                       {"dataSourceFilter", ""},
                       {"Route", Json::object()},
                       {"refreshPeriod", "Off"},
                       {"startOnBoot", false},
                       {"Id", 1},
                       {"filterName", "Web"},
                       {"destinationFilters", Json::array()}};
    // Lies under the simulator's own data directory, so moving the action log does not write
    // elsewhere on the machine.
    const QString actionDir = sim.dataDir() + "/moved-actions";

    const std::vector<Row> rows = {
        // The service and its settings.
        {"get_service_info",
         {},
         [](const Json& a) {
             EXPECT_EQ(a["ciCommitSHA"], "abc123");
             EXPECT_TRUE(a["preBootError"].is_null());
         }},
        {"do_set_sdk_config",
         [] {
             return Json{{"logLevel", "Debug"},
                         {"sdkNodePort", 7001},
                         {"reconnectCount", 3},
                         {"isEnableDatetimeLog", false}};
         },
         {}},
        {"get_sdk_config",
         {},
         [](const Json& a) {
             EXPECT_EQ(a["logLevel"], "Debug");
             EXPECT_EQ(a["sdkNodePort"], 7001);
         }},
        {"do_set_connection_settings",
         [] {
             return Json{{"autoReconnect", true}, {"killSwitch", false}};
         },
         {}},
        {"get_connection_settings",
         {},
         [](const Json& a) {
             // Compares the whole object, so an extra or missing key fails too. The parentheses
             // around the expected value are needed because the preprocessor would otherwise split
             // the macro's arguments at the commas inside the braces.
             EXPECT_EQ(a, (Json{{"autoReconnect", true}, {"killSwitch", false}}));
         }},
        {"get_log",
         {},
         [](const Json& a) {
             EXPECT_NE(a["content"].get<std::string>().find("drevikd-sim"), std::string::npos);
             EXPECT_FALSE(a["platform"].get<std::string>().empty());
         }},
        {"do_enable_log", {}, {}},
        {"get_data_source",
         {},
         [](const Json& a) { EXPECT_EQ(a["list"][0], "local_traffic_capture"); }},
        {"set_dns_server",
         [] {
             return Json{{"dnsServer", "8.8.8.8"}};
         },
         {}},
        {"get_dns_server", {}, [](const Json& a) { EXPECT_EQ(a["dnsServer"], "8.8.8.8"); }},
        {"get_private_dns_enabled",
         {},
         [](const Json& a) { EXPECT_EQ(a["isPrivateDNSEnabled"], false); }},
        {"set_node_refresh_period",
         [] {
             return Json{{"refreshPeriod", "1m"}};
         },
         {}},
        {"get_node_refresh_period", {}, [](const Json& a) { EXPECT_EQ(a["refreshPeriod"], "1m"); }},
        {"set_max_auto_reconnection",
         [] {
             return Json{{"maxAutoReconnect", 3}};
         },
         {}},
        {"get_max_auto_reconnection",
         {},
         [](const Json& a) { EXPECT_EQ(a["maxAutoReconnect"], 3); }},
        {"get_release_version_info",
         {},
         [](const Json& a) {
             // The expected tag comes from the build configuration, so a version bump needs no
             // edit here. Latest and current carry the same tag, and the end-of-life list is
             // empty.
             const std::string version(config::applicationVersion());
             EXPECT_EQ(a["latest"][0]["tag"], version);
             EXPECT_EQ(a["current"][0]["tag"], version);
             EXPECT_TRUE(a["eol"].empty());
         }},
        {"get_latest_version",
         {},
         [](const Json& a) { EXPECT_EQ(a["tag"], std::string(config::applicationVersion())); }},
        {"get_platform_latest_version",
         {},
         [](const Json& a) { EXPECT_EQ(a["tag"], std::string(config::applicationVersion())); }},
        {"save_application_mode",
         [] {
             return Json{{"applicationMode", "brelloc"}};
         },
         {}},
        {"get_application_mode",
         {},
         [](const Json& a) { EXPECT_EQ(a["applicationMode"], "brelloc"); }},
        // The three automatic-retry pairs, each set with another setting type.
        {"set_auto_retry_params",
         [] {
             return Json{{"settingType", "setBoth"},
                         {"autoRetryParams", {{"autoRetry", true}, {"killSwitch", true}}}};
         },
         {}},
        {"get_auto_retry_params",
         {},
         [](const Json& a) {
             EXPECT_EQ(a["autoRetryParams"], (Json{{"autoRetry", true}, {"killSwitch", true}}));
         }},
        {"set_ap_service_auto_retry_params",
         [] {
             // Both flags are sent as true on purpose: the setting type decides which of them is
             // taken over.
             return Json{{"settingType", "killSwitchOnly"},
                         {"autoRetryParams", {{"autoRetry", true}, {"killSwitch", true}}}};
         },
         {}},
        {"get_ap_service_auto_retry_params",
         {},
         [](const Json& a) {
             // Only killSwitch was taken from the {true, true} sent above, so autoRetry still
             // reads false. With setBoth the same input gives {true, true}, and with
             // autoRetryOnly, two rows down, {true, false}.
             EXPECT_EQ(a["autoRetryParams"], (Json{{"autoRetry", false}, {"killSwitch", true}}));
         }},
        {"set_inv_access_auto_retry",
         [] {
             return Json{{"settingType", "autoRetryOnly"},
                         {"autoRetryParams", {{"autoRetry", true}, {"killSwitch", true}}}};
         },
         {}},
        {"get_inv_access_auto_retry",
         {},
         [](const Json& a) {
             EXPECT_EQ(a["autoRetryParams"], (Json{{"autoRetry", true}, {"killSwitch", false}}));
         }},
        // Nodes.
        {"get_nodes_list",
         [] {
             return Json{{"type", "holonode"}};
         },
         [this](const Json& a) {
             holonodes = a["list"];
             EXPECT_GE(holonodes.size(), 20u);
             for (const Json& node : holonodes) {
                 EXPECT_TRUE(inDocumentationRanges(node["address"])) << node.dump();
             }
         }},
        {"get_nodes_country", {}, [](const Json& a) { EXPECT_GE(a["list"].size(), 30u); }},
        // Routes.
        {"do_route_start",
         [] {
             // Only the country is fixed. The get_route row depends on it, since it expects the
             // chosen exit to be a node in Japan.
             return Json{
                 {"mode", "privacy"},
                 {"routeConstraint",
                  allAutomatic({{"country", "Japan"}, {"ip", nullptr}, {"continent", nullptr}})}};
         },
         [this](const Json& a) {
             accessRoute = a["routeId"];
             // The start call hands back an id, and the route's status is awaited separately.
             // Without this wait the next row could find the route still being set up instead of
             // ROUTE_ACTIVE.
             session->waitForRouteStatus(accessRoute, "ROUTE_ACTIVE");
         }},
        {"get_route",
         [this] {
             return Json{{"routeId", accessRoute}};
         },
         [this](const Json& a) {
             EXPECT_EQ(a["route"]["status"], "ROUTE_ACTIVE");
             const std::string exit = a["route"]["pr"];
             bool japanese = false;
             for (const Json& node : holonodes) {
                 // Address and country must match on the same node, as && binds before |=. If the
                 // node list were empty or the exit unknown to it, the flag would stay false and
                 // the row would fail.
                 japanese |= node["address"] == exit && node["location"]["country"] == "Japan";
             }
             EXPECT_TRUE(japanese) << exit;
         }},
        {"get_all_routes",
         {},
         [this](const Json& a) {
             // Holds only while the access route is the sole one, so this row has to stay above
             // those that start the rule route and the tunnel. The assertion also guards the index
             // 0 below.
             ASSERT_EQ(a["routes"].size(), 1u);
             EXPECT_EQ(a["routes"][0]["id"], accessRoute);
         }},
        {"get_auto_reconnect_status",
         [this] {
             return Json{{"routeId", accessRoute}};
         },
         [](const Json& a) {
             // The limit matches the 3 sent as maxAutoReconnect and as reconnectCount in earlier
             // rows; a change to those values may need one here.
             EXPECT_EQ(a["max_attempts"], 3);
             EXPECT_EQ(a["current_attempt"], 0);
             EXPECT_TRUE(QDateTime::fromString(QString::fromStdString(a["time_of_last_attempt"]),
                                               Qt::ISODateWithMs)
                             .isValid());
         }},
        {"restart_route",
         [this] {
             // The key is spelled routeID for the two restart procedures but routeId for
             // get_route, do_route_stop and the answers. The spelling belongs to each procedure
             // and cannot be unified here alone.
             return Json{{"routeID", accessRoute}};
         },
         [this](const Json&) {
             // The route was already active before the call, so RECONNECTING is what shows that a
             // rebuild really began. Only then does ROUTE_ACTIVE mean that it came back.
             session->waitForRouteStatus(accessRoute, "RECONNECTING");
             session->waitForRouteStatus(accessRoute, "ROUTE_ACTIVE");
         }},
        {"do_set_user_route_from_config",
         [&rule] {
             return Json{{"multiRouteConstraints", rule}};
         },
         [this](const Json& a) {
             ruleRoute = a["routeId"];
             session->waitForRouteStatus(ruleRoute, "ROUTE_ACTIVE");
         }},
        {"get_user_services_accesses",
         {},
         [this](const Json& a) {
             services = a["list"];
             EXPECT_GE(services.size(), 4u);
             int offline = 0;
             for (const Json& service : services) {
                 offline += service["status"]["active"] == false ? 1 : 0;
             }
             EXPECT_EQ(offline, 1);
         }},
        {"do_route_start",
         [this] {
             // The whole service entry goes back as it was received, not just its id.
             return Json{{"mode", "tunnel"}, {"service", services[0]}};
         },
         [this](const Json& a) {
             tunnelRoute = a["routeId"];
             session->waitForRouteStatus(tunnelRoute, "ROUTE_ACTIVE");
         }},
        {"restart_service_route",
         [this] {
             return Json{{"routeID", tunnelRoute}};
         },
         [this](const Json&) { session->waitForRouteStatus(tunnelRoute, "ROUTE_ACTIVE"); }},
        {"stop_vpn_tunnel",
         {},
         [this](const Json&) { session->waitForRouteStatus(tunnelRoute, "ROUTE_INACTIVE"); }},
        {"do_route_stop",
         [this] {
             return Json{{"routeId", accessRoute}};
         },
         [this](const Json&) { session->waitForRouteStatus(accessRoute, "ROUTE_INACTIVE"); }},
        {"clear_inactive_routes",
         {},
         [this](const Json&) {
             // A cleared route is answered with a null route, not with an error. The access route
             // must have reached ROUTE_INACTIVE in the row before, since only inactive routes are
             // cleared.
             EXPECT_TRUE(session->ok("get_route", {{"routeId", accessRoute}})["route"].is_null());
         }},
        {"clear_tunnel_route_constraint", {}, {}},
        // Stored route settings of the modes.
        {"do_set_access_route_constraint",
         [] {
             Json stored = allAutomatic();
             stored["pu1"]["continent"] = "Europe";
             stored["start_on_boot"] = true;
             return Json{{"routeConstraint", stored}, {"command", "add"}};
         },
         {}},
        {"get_access_route_constraint",
         {},
         [](const Json& a) {
             EXPECT_EQ(a["routeConstraint"]["pu1"]["continent"], "Europe");
             EXPECT_EQ(a["routeConstraint"]["start_on_boot"], true);
         }},
        {"do_set_platform_route_constraint",
         [&rule] {
             // The key is sent as the number 1 but read back as the string "1", because the answer
             // is a JSON object and its keys are strings.
             return Json{{"key", 1}, {"platformrouteConstraint", rule}, {"command", "modify"}};
         },
         {}},
        {"get_platform_route_constraint",
         {},
         [](const Json& a) { EXPECT_EQ(a["platformRouteConstraint"]["1"]["filterName"], "Web"); }},
        {"do_set_ap_service_route_constraint",
         [this] {
             Json settings = {{"drevikRouteConstraint", allAutomatic()},
                              {"dataSource", ""},
                              {"dataSourceFilter", ""},
                              {"Route", nullptr},
                              {"refreshPeriod", "10m"},
                              {"startOnBoot", false},
                              {"drevikServices", services[1]},
                              {"tunnelRouteConstraint", allAutomatic()}};
             // The settings are stored under the service's own _id, which the getter below uses to
             // find them again.
             return Json{{"apServiceRouteConstraint", settings},
                         {"key", services[1]["_id"]},
                         {"command", "add"}};
         },
         {}},
        {"get_ap_service_route_constraint",
         {},
         [this](const Json& a) {
             const std::string id = services[1]["_id"];
             EXPECT_EQ(a["apServiceRouteConstraint"][id]["refreshPeriod"], "10m");
         }},
        {"do_set_brelloc_route_constraint",
         [] {
             return Json{{"brellocRouteConstraint",
                          {{"drevikRouteConstraint", allAutomatic()},
                           {"dataSource", "local_traffic_capture"},
                           {"isRoutertrafficEnabled", true},
                           {"drevikRoute", nullptr},
                           {"startOnBoot", false}}},
                         {"command", "add"}};
         },
         {}},
        {"get_brelloc_route_constraint",
         {},
         [](const Json& a) {
             EXPECT_EQ(a["brellocRouteConstraint"]["isRoutertrafficEnabled"], true);
         }},
        // The gateway.
        {"do_brelloc_mode_start_with_dataSources",
         [] {
             return Json{{"dataSourceCount", 1}, {"datasources", {"local_traffic_capture"}}};
         },
         [](const Json& a) { EXPECT_EQ(a["startResponse"], true); }},
        {"do_brelloc_mode_start", {}, [](const Json& a) { EXPECT_EQ(a["startResponse"], true); }},
        {"do_brelloc_mode_stop",
         {},
         [](const Json& a) { EXPECT_EQ(a["brellocStopResponse"], true); }},
        // Destination rules: parsing and writing back.
        {"get_parse_dest_filter",
         [] {
             // The size must agree with the number of strings that follow. The second string is
             // untidy on purpose, with capitals and stray blanks, so that the next row can show
             // the normalised form.
             return Json{{"destination_filters_size", 2},
                         {"destination_filters",
                          {"tcp;any;!80", "UDP; 10.0.0.1-10.0.0.9, !10.0.0.5 ;53,2000-2050"}}};
         },
         [this](const Json& a) {
             parsedFilters = a["list"];
             EXPECT_EQ(parsedFilters.size(), 2u);
         }},
        {"do_serialise_dest_filter",
         [this] {
             return Json{{"protocols", parsedFilters}};
         },
         [](const Json& a) {
             EXPECT_EQ(a["list"],
                       (Json{"tcp;any;!80", "udp;10.0.0.1-10.0.0.9,!10.0.0.5;53,2000-2050"}));
         }},
        // The platform account.
        {"get_platform_user_info",
         {},
         [](const Json& a) { EXPECT_EQ(a["email"], "demo@drevik.example"); }},
        {"get_token",
         {},
         [](const Json& a) {
             EXPECT_EQ(a["token"].get<std::string>().rfind(config::kUserTokenPrefix, 0), 0u);
         }},
        {"do_verify_user_token", {}, [](const Json& a) { EXPECT_EQ(a["result"], true); }},
        {"do_platform_user_login",
         [] {
             return Json{{"email", "mfa@drevik.example"}, {"password", "drevik-mfa-pass"}};
         },
         [](const Json& a) {
             // For this account a correct password alone yields no token: the answer lists the
             // second factors, and "value" appears only in the answer to the MFA row that follows.
             EXPECT_FALSE(a.contains("value"));
             EXPECT_EQ(a["mfaTypes"], Json{"totp"});
         }},
        {"do_platform_user_response_mfa",
         [this] {
             // Logs in again to get a challenge of its own, so this row does not rely on the id
             // from the row above. The code is computed at the moment of sending because a TOTP
             // code is valid only for a short time.
             const Json challenge =
                 session->ok("do_platform_user_login",
                             {{"email", "mfa@drevik.example"}, {"password", "drevik-mfa-pass"}});
             return Json{{"mfaId", challenge["mfaId"]},
                         {"mfaType", "totp"},
                         {"mfaResponse",
                          currentTotpCode("DREVIKSIMULATORDEMOTOTPSECRETKEY").toStdString()}};
         },
         [](const Json& a) { EXPECT_TRUE(a["value"].is_string()); }},
        {"do_platform_user_sso_login",
         [] {
             return Json{{"email", "sso@drevik.example"}};
         },
         [this](const Json& a) {
             ssoSession = a["ssoSessionId"];
             // Only the prefix is compared, which leaves the port open.
             EXPECT_EQ(a["redirectUri"].get<std::string>().rfind("http://127.0.0.1:", 0), 0u);
         }},
        {"do_platform_user_sso_get_token",
         [this] {
             // The id arrived as ssoSessionId but is sent back as sessionID. While the sign-in is
             // pending the answer is an empty object and not an error, which lets a client ask
             // repeatedly.
             return Json{{"sessionID", ssoSession}};
         },
         [](const Json& a) { EXPECT_TRUE(a.empty()) << "the browser has not continued yet"; }},
        {"set_token",
         [] {
             return Json{{"token", "dvcDemoWorkstationToken"}};
         },
         {}},
        {"get_device_current",
         {},
         [](const Json& a) { EXPECT_EQ(a["deviceInfo"]["tenant"], "Drevik Demo Org"); }},
        {"do_platform_user_signup", {}, {}},
        {"do_platform_user_logout",
         {},
         [this](const Json&) { EXPECT_TRUE(session->ok("get_token")["token"].is_null()); }},
        // The local web interface's users.
        {"get_all_auth_user",
         {},
         [](const Json& a) {
             // Expects the built-in account alone, so this row must run before add_auth_user.
             ASSERT_EQ(a["credentialsList"].size(), 1u);
             EXPECT_EQ(a["credentialsList"][0]["username"], "admin");
             EXPECT_EQ(a["credentialsList"][0]["hashedPassword"], sha256("drevik-admin-pass"));
         }},
        {"add_auth_user",
         [] {
             return Json{{"user",
                          {{"username", "operator"},
                           {"isAdmin", false},
                           {"hashedPassword", sha256("operator-password")}}}};
         },
         {}},
        {"change_current_auth_user_password",
         [] {
             // The old hash must be that of the password given in add_auth_user; the two literals
             // have to change together.
             return Json{{"username", "operator"},
                         {"oldPasswordHash", sha256("operator-password")},
                         {"newPasswordHash", sha256("operator-password-2")}};
         },
         {}},
        {"delete_auth_user",
         [] {
             return Json{{"username", "operator"}};
         },
         {}},
        {"get_current_auth_user",
         {},
         [](const Json& a) {
             EXPECT_TRUE(a["credentials"].is_null()) << "nobody signed in to the web interface";
         }},
        // Logs.
        {"set_action_log_file_path",
         [&actionDir] {
             return Json{{"actionLogFilePath", actionDir.toStdString()}};
         },
         {}},
        {"get_action_log_file_path",
         {},
         [&actionDir](const Json& a) {
             EXPECT_EQ(a["actionLogFilePath"], actionDir.toStdString());
         }},
        {"get_action_log", {}, [](const Json& a) { EXPECT_TRUE(a["actionLogs"].is_array()); }},
        {"disable_traffic_logs", {}, {}},
        {"enable_traffic_logs", {}, {}},
        {"set_traffic_logs_folder", {}, {}},
        {"get_traffic_logs",
         [] {
             // The window runs from the epoch to one second past the present. The end is taken
             // when the row runs, so it covers what the earlier route rows logged.
             return Json{{"timestampStart", 0},
                         {"timestampEnd", QDateTime::currentMSecsSinceEpoch() + 1000}};
         },
         [](const Json& a) {
             EXPECT_FALSE(a["trafficLogs"]["route_entries"].empty()) << "routes ran";
         }},
    };

    // A set, so do_route_start, which has two rows, counts once.
    std::set<std::string> covered;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.procedure);
        // Calling an empty std::function throws, hence the test here and the one before the check.
        const Json body = row.body ? row.body() : Json::object();
        const link::MethodAnswer answer = session->call(row.procedure, body);
        // Ends the whole test, because later rows build on the state and values that earlier ones
        // leave behind.
        ASSERT_FALSE(answer.errorClass) << describe(answer);
        ASSERT_TRUE(answer.data.is_object());
        const auto name = link::rpcProcedureNameFromName(row.procedure);
        ASSERT_TRUE(name);
        // The decoder's result is dropped: what counts is that it accepts the answer without
        // throwing.
        EXPECT_NO_THROW(link::parseRPCResponse(*name, answer.data)) << answer.data.dump();
        if (row.check) {
            // An ASSERT inside a check returns only from that lambda. The row is marked as failed,
            // but the loop goes on to the next one.
            row.check(answer.data);
        }
        covered.insert(row.procedure);
    }

    // The last two end the service: a restart drops the client, which comes back; shutdown
    // ends the process.
    const qsizetype beforeRestart = sim.output().size();
    EXPECT_FALSE(session->call("do_restart_service").errorClass);
    // Waiting for the link to drop makes sure the old service is gone before a new session is
    // tried; the output length noted above keeps the next wait from matching text printed before
    // the restart.
    EXPECT_TRUE(session->waitForLinkLost());
    covered.insert("do_restart_service");
    // The service reopens its endpoints a moment after the restart, and says so.
    ASSERT_TRUE(sim.waitForOutput(sim::kRestartedLine, beforeRestart))
        << sim.output().toStdString();
    // A new session on the same path, as the first one lost its link. It does not sign in, and
    // neither of its two calls needs it to.
    const auto again = std::make_unique<ServiceSession>(sim.rpcPath());
    ASSERT_TRUE(again->open());
    // The value set by the set_dns_server row must survive the restart.
    EXPECT_EQ(again->ok("get_dns_server")["dnsServer"], "8.8.8.8");
    EXPECT_FALSE(again->call("shutdown").errorClass);
    covered.insert("shutdown");
    EXPECT_EQ(sim.waitForExit(), 0);

    // Closes the gap between table and catalogue: a procedure added to the catalogue fails here
    // until it gets a row.
    for (const std::string_view name : link::kRPCProcedureNames) {
        EXPECT_TRUE(covered.contains(std::string(name))) << "not in the table: " << name;
    }
}

// What a real service refuses, the simulated one refuses too: an unknown refresh period, a stop of
// a route it does not know, a rebuild through the other kind's procedure; its log keeps only what
// the configured level asks for, and stopping the gateway says whether one was running.
TEST_F(ProcedureTable, RefusesWhatARealServiceRefuses) {
    // Reports only that some error came back, not which one.
    const auto refused = [this](const std::string& procedure, const Json& body) {
        return session->call(procedure, body).errorClass.has_value();
    };
    // Covers a word, an empty text, zero, a value too long, a negative one and a number without a
    // unit. By contrast "1m" and "20m" are accepted in these tests.
    for (const char* period : {"Sometimes", "", "0s", "10h", "-5m", "5"}) {
        EXPECT_TRUE(refused("set_node_refresh_period", {{"refreshPeriod", period}})) << period;
    }
    EXPECT_FALSE(refused("set_node_refresh_period", {{"refreshPeriod", "20m"}}));
    EXPECT_EQ(session->ok("get_node_refresh_period")["refreshPeriod"], "20m");

    EXPECT_TRUE(refused("do_route_stop", {{"routeId", 4242}}));
    const int privacy = session->ok(
        "do_route_start", {{"mode", "privacy"},
                           {"routeConstraint", allAutomatic({{"country", nullptr},
                                                             {"ip", nullptr},
                                                             {"continent", nullptr}})}})["routeId"];
    session->waitForRouteStatus(privacy, "ROUTE_ACTIVE");
    const int tunnel =
        session->ok("do_route_start",
                    {{"mode", "tunnel"},
                     {"service", session->ok("get_user_services_accesses")["list"][0]}})["routeId"];
    // Both routes are active before the restarts are tried, so a refusal comes from the kind of
    // route and not from one still starting.
    session->waitForRouteStatus(tunnel, "ROUTE_ACTIVE");
    EXPECT_TRUE(refused("restart_route", {{"routeID", tunnel}}));
    EXPECT_TRUE(refused("restart_service_route", {{"routeID", privacy}}));

    // Must come before the gateway is started. Stopping an idle gateway is no error; the call
    // succeeds and answers false, then true once one has run.
    EXPECT_EQ(session->ok("do_brelloc_mode_stop")["brellocStopResponse"], false);
    session->ok("do_brelloc_mode_start_with_dataSources",
                {{"dataSourceCount", 1}, {"datasources", {"local_traffic_capture"}}});
    EXPECT_EQ(session->ok("do_brelloc_mode_stop")["brellocStopResponse"], true);

    // At "Error" the requests the service logs at debug level stay out of its log.
    Json config{{"logLevel", "Error"}, {"isEnableDatetimeLog", false}};
    session->ok("do_set_sdk_config", config);
    const std::string before = session->ok("get_log")["content"];
    session->ok("get_dns_server");
    // Equal text shows that neither get_dns_server nor the get_log that took the first copy left a
    // line behind.
    EXPECT_EQ(session->ok("get_log")["content"], before);
    config["logLevel"] = "Debug";
    session->ok("do_set_sdk_config", config);
    session->ok("get_dns_server");
    // The marker can only stem from the call just made at "Debug", since the one before it, at
    // "Error", was shown to add nothing.
    EXPECT_NE(session->ok("get_log")["content"].get<std::string>().find("<- get_dns_server"),
              std::string::npos);
}

}  // namespace
}  // namespace drevik::simtest
