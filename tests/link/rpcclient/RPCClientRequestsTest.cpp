// Every operation's request, checked once against the catalogue: its procedure and its body.
#include <nlohmann/json.hpp>

#include "ClientFixture.h"

using namespace drevik::models;
using drevik::link::DeletePlatformRouteRequest;
using drevik::link::ModifyPlatformRouteRequest;
using drevik::link::RPCClient;
using drevik::test::await;
using drevik::test::ScriptedService;

namespace {

// An endpoint with nothing chosen is written with three explicit nulls, not left out. The strings
// below are joined from this one, and initialisation within a source file runs from top to bottom,
// so definitions must stay above their uses.
const std::string kAutomatic = R"({"country":null,"ip":null,"continent":null})";
// The text that constraint() must produce in a request: France for pu1, the other four automatic.
const std::string kConstraint = R"({"pu1":{"country":"France","ip":null,"continent":null},"pu2":)" +
                                kAutomatic + R"(,"ps1":)" + kAutomatic + R"(,"ps2":)" + kAutomatic +
                                R"(,"pr":)" + kAutomatic + "}";
// All five automatic. It is what serviceSettings() yields for tunnelRouteConstraint, which it
// never sets.
const std::string kAllAutomatic = R"({"pu1":)" + kAutomatic + R"(,"pu2":)" + kAutomatic +
                                  R"(,"ps1":)" + kAutomatic + R"(,"ps2":)" + kAutomatic +
                                  R"(,"pr":)" + kAutomatic + "}";
// Serves both as input for service() and as part of expected bodies, so its keys must stand in the
// order in which the record writes them.
const std::string kService =
    R"({"_id":"svc-1","nickname":"Wiki","publicIP":"203.0.113.7","localIP":"http://10.8.0.3",)"
    R"("tenant":{"name":"Acme"},"status":{"active":true}})";
// rule() gives just the protocols of its filter; addresses and ports come back as explicit nulls.
const std::string kFilters = R"([{"protocols":{"tcp":true},"addresses":null,"ports":null}])";

// startOnBoot is set here although kConstraint does not show it: most requests drop it, and
// setAccessRoute is the one that must send it.
DrevikRouteConstraint constraint() {
    DrevikRouteConstraint c;
    c.pu1.country = "France";
    c.startOnBoot = true;
    return c;
}

DrevikTenantAccess service() {
    return DrevikTenantAccess::fromJson(Json::parse(kService));
}

// Holds 30m and true for the refresh period and start on boot, values that differ from those sent
// when a route is started. That lets the rows tell the stored form of a rule from its start form.
DrevikPlatformRouteConstraint rule() {
    return DrevikPlatformRouteConstraint::fromJson(Json::parse(
        R"({"Id":3,"filterName":"office","destinationFilters":[{"protocols":{"tcp":true}}],)"
        R"("refreshPeriod":"30m","startOnBoot":true,"dataSource":"local_traffic_capture",)"
        R"("drevikRouteConstraint":)" +
        kConstraint + "}"));
}

// Begins with the service alone, so the fields not set below show what they are written as by
// default: dataSource and dataSourceFilter as empty text, startOnBoot as false.
DrevikAnonymisationServiceConstraint serviceSettings() {
    DrevikAnonymisationServiceConstraint settings = DrevikAnonymisationServiceConstraint::fromJson(
        Json::parse(R"({"drevikServices":)" + kService + "}"));
    // The constraint's own startOnBoot is true, yet the settings are expected to send false: the
    // two flags are separate.
    settings.drevikRouteConstraint = constraint();
    settings.refreshPeriod = "1h";
    return settings;
}

// No route constraint is set, so the request must carry drevikRouteConstraint and drevikRoute as
// null.
BrellocRouteConstraint gateway() {
    BrellocRouteConstraint g;
    g.dataSource = "network_interface_eth0";
    g.isRoutertrafficEnabled = true;
    g.startOnBoot = true;
    return g;
}

// The rule as sent for storing: Route is null, and the period and the boot flag keep the values
// from rule().
const std::string kRuleStored =
    R"({"drevikRouteConstraint":)" + kConstraint +
    R"(,"dataSource":"local_traffic_capture","dataSourceFilter":"","Route":null,)"
    R"("refreshPeriod":"30m","startOnBoot":true,"Id":3,"filterName":"office","destinationFilters":)" +
    kFilters + "}";
// The same rule as sent for starting: Route becomes an empty object, the period turns to Off and
// the boot flag to false, whatever the rule itself says.
const std::string kRuleForStart =
    R"({"drevikRouteConstraint":)" + kConstraint +
    R"(,"dataSource":"local_traffic_capture","dataSourceFilter":"","Route":{},)"
    R"("refreshPeriod":"Off","startOnBoot":false,"Id":3,"filterName":"office","destinationFilters":)" +
    kFilters + "}";
// The opening shared by both service settings bodies. It ends in a comma, and each row appends its
// own Route, period and boot flag, which differ between starting and storing.
const std::string kSettingsBase =
    R"({"drevikRouteConstraint":)" + kConstraint + R"(,"dataSource":"","dataSourceFilter":"",)";

// One call and the request it must cause. The fields are filled by position, so their order here
// is the order in the table.
struct Row {
    // Used only to name the row in a failure message.
    const char* operation;
    // The lambdas are coroutines and capture nothing. The client comes in as a parameter and
    // arguments are made inside, so they live in the coroutine's frame until the call has
    // finished.
    std::function<QCoro::Task<void>(RPCClient&)> invoke;
    // Not unique: getListSnodes, getListMaster and getListHolo all use get_nodes_list and differ
    // only in the type they send.
    const char* procedure;
    // Compared as text, so key order, explicit nulls and spelling all count. Spelling varies
    // between procedures: do_route_stop takes routeId, restart_route takes routeID.
    std::string data;
    // What the scripted service answers. An operation that reads fields from its answer needs them
    // here, or decoding could throw before the request is checked.
    std::string reply = "{}";
};

using C = RPCClient&;
using Task = QCoro::Task<void>;

// Add a row for each new operation, and a further one where an operation has several request
// forms, as setPlatformRoute has for modify and delete. The bodies are built from the strings
// above, so the table has to come after them.
const std::vector<Row> kRows = {
    {"getServiceInfo", [](C c) -> Task { co_await c.getServiceInfo(); }, "get_service_info", "{}"},
    {"getSDKConfig", [](C c) -> Task { co_await c.getSDKConfig(); }, "get_sdk_config", "{}",
     R"({"logLevel":"Info","isEnableDatetimeLog":false})"},
    {"setSDKConfig",
     [](C c) -> Task {
         // Sets two of the four fields to show how the rest is sent: reconnectCount as null,
         // isEnableDatetimeLog as false.
         SDKConfig config;
         // The level goes out by name, as the text Trace, not as a number.
         config.logLevel = SDKLogLevel::Trace;
         config.sdkNodePort = 4433;
         co_await c.setSDKConfig(config);
     },
     "do_set_sdk_config",
     R"({"logLevel":"Trace","sdkNodePort":4433,"reconnectCount":null,"isEnableDatetimeLog":false})"},
    {"setConnectionSettings",
     [](C c) -> Task {
         // Two different values, so that exchanging autoReconnect and killSwitch would be noticed.
         const DrevikSDKConnSettings settings{true, false};
         co_await c.setConnectionSettings(settings);
     },
     "do_set_connection_settings", R"({"autoReconnect":true,"killSwitch":false})"},
    {"getServiceLog", [](C c) -> Task { co_await c.getServiceLog(); }, "get_log", "{}",
     R"({"content":"log","platform":"linux"})"},
    {"restartService", [](C c) -> Task { co_await c.restartService(); }, "do_restart_service",
     "{}"},
    {"getDataSources", [](C c) -> Task { co_await c.getDataSources(); }, "get_data_source", "{}",
     R"({"list":[]})"},
    {"getDnsServers", [](C c) -> Task { co_await c.getDnsServers(); }, "get_dns_server", "{}",
     R"({"dnsServer":"9.9.9.9"})"},
    {"setDnsServers",
     [](C c) -> Task {
         std::vector<std::string> servers{"1.1.1.1", "8.8.8.8"};
         co_await c.setDnsServers(std::move(servers));
     },
     "set_dns_server", R"({"dnsServer":"1.1.1.1"})"},
    {"getRefreshPeriod", [](C c) -> Task { co_await c.getRefreshPeriod(); },
     "get_node_refresh_period", "{}", R"({"refreshPeriod":"5m"})"},
    {"setRefreshPeriod", [](C c) -> Task { co_await c.setRefreshPeriod("10m"); },
     "set_node_refresh_period", R"({"refreshPeriod":"10m"})"},
    {"getMaxAutoReconnect", [](C c) -> Task { co_await c.getMaxAutoReconnect(); },
     "get_max_auto_reconnection", "{}", R"({"maxAutoReconnect":3})"},
    {"getAllReleaseVersion", [](C c) -> Task { co_await c.getAllReleaseVersion(); },
     "get_release_version_info", "{}"},
    {"getListSnodes", [](C c) -> Task { co_await c.getListSnodes(); }, "get_nodes_list",
     R"({"type":"pu"})", R"({"list":[]})"},
    {"getListMaster", [](C c) -> Task { co_await c.getListMaster(); }, "get_nodes_list",
     R"({"type":"master"})", R"({"list":[]})"},
    {"getListHolo", [](C c) -> Task { co_await c.getListHolo(); }, "get_nodes_list",
     R"({"type":"holonode"})", R"({"list":[]})"},
    {"getAllRoutes", [](C c) -> Task { co_await c.getAllRoutes(); }, "get_all_routes", "{}",
     R"({"routes":[]})"},
    {"getRoute", [](C c) -> Task { co_await c.getRoute(3); }, "get_route", R"({"routeId":3})"},
    {"startPrivacyRoute", [](C c) -> Task { co_await c.startPrivacyRoute(constraint()); },
     "do_route_start", R"({"mode":"privacy","routeConstraint":)" + kConstraint + "}",
     R"({"routeId":7})"},
    {"startTunnelRoute", [](C c) -> Task { co_await c.startTunnelRoute(service()); },
     "do_route_start", R"({"mode":"tunnel","service":)" + kService + "}", R"({"routeId":7})"},
    {"startTunnelRouteWithConstraints",
     [](C c) -> Task { co_await c.startTunnelRouteWithConstraints(serviceSettings()); },
     "do_route_start",
     R"({"mode":"tunnel","serviceConstraints":)" + kSettingsBase +
         R"("Route":{},"refreshPeriod":"Off","startOnBoot":false,"drevikServices":)" + kService +
         R"(,"tunnelRouteConstraint":)" + kAllAutomatic + "}}",
     R"({"routeId":7})"},
    {"startPrivacyRouteFromConfig",
     [](C c) -> Task { co_await c.startPrivacyRouteFromConfig(rule()); },
     "do_set_user_route_from_config", R"({"multiRouteConstraints":)" + kRuleForStart + "}",
     R"({"routeId":7})"},
    {"stopRoute", [](C c) -> Task { co_await c.stopRoute(4); }, "do_route_stop",
     R"({"routeId":4})"},
    {"stopRoutes", [](C c) -> Task { co_await c.stopRoutes(5); }, "do_route_stop",
     R"({"routeId":5})"},
    {"restartRoute", [](C c) -> Task { co_await c.restartRoute(4); }, "restart_route",
     R"({"routeID":4})"},
    {"restartApServiceRoute", [](C c) -> Task { co_await c.restartApServiceRoute(4); },
     "restart_service_route", R"({"routeID":4})"},
    {"clearInactiveRoutes", [](C c) -> Task { co_await c.clearInactiveRoutes(); },
     "clear_inactive_routes", "{}"},
    {"getAutoReconnectStatus", [](C c) -> Task { co_await c.getAutoReconnectStatus(4); },
     "get_auto_reconnect_status", R"({"routeId":4})",
     R"({"max_attempts":5,"current_attempt":1,"time_of_last_attempt":"t","current_delay_ms":10})"},
    {"getAccessRoute", [](C c) -> Task { co_await c.getAccessRoute(); },
     "get_access_route_constraint", "{}"},
    {"setAccessRoute",
     [](C c) -> Task {
         // The boot flag travels inside routeConstraint, as start_on_boot. The expected text is
         // made by cutting the closing brace off kConstraint, adding the flag and closing the
         // object again.
         co_await c.setAccessRoute(SetPlatformConstraintCommand::add, constraint());
     },
     "do_set_access_route_constraint",
     R"({"routeConstraint":)" + kConstraint.substr(0, kConstraint.size() - 1) +
         R"(,"start_on_boot":true},"command":"add"})"},
    {"getPlatformRoute", [](C c) -> Task { co_await c.getPlatformRoute(); },
     "get_platform_route_constraint", "{}"},
    {"setPlatformRoute (modify)",
     [](C c) -> Task { co_await c.setPlatformRoute(ModifyPlatformRouteRequest(3, rule())); },
     "do_set_platform_route_constraint",
     R"({"key":3,"platformrouteConstraint":)" + kRuleStored + R"(,"command":"modify"})"},
    {"setPlatformRoute (delete)",
     [](C c) -> Task { co_await c.setPlatformRoute(DeletePlatformRouteRequest(3)); },
     "do_set_platform_route_constraint", R"({"key":3,"command":"delete"})"},
    {"getAPServiceRoute", [](C c) -> Task { co_await c.getAPServiceRoute(); },
     "get_ap_service_route_constraint", "{}"},
    {"setAPServiceRoute",
     [](C c) -> Task {
         // Sent for storing, so the period stays 1h and Route is null, where
         // startTunnelRouteWithConstraints sends Off and an empty object for the same settings.
         // France appears in drevikRouteConstraint alone; the key follows the settings and
         // precedes the command.
         co_await c.setAPServiceRoute(SetPlatformConstraintCommand::add, serviceSettings(),
                                      std::string("svc-1"));
     },
     "do_set_ap_service_route_constraint",
     R"({"apServiceRouteConstraint":)" + kSettingsBase +
         R"("Route":null,"refreshPeriod":"1h","startOnBoot":false,"drevikServices":)" + kService +
         R"(,"tunnelRouteConstraint":)" + kAllAutomatic + R"(},"key":"svc-1","command":"add"})"},
    {"getBrellocRoute", [](C c) -> Task { co_await c.getBrellocRoute(); },
     "get_brelloc_route_constraint", "{}"},
    {"setBrellocRoute", [](C c) -> Task { co_await c.setBrellocRoute(gateway()); },
     "do_set_brelloc_route_constraint",
     R"({"brellocRouteConstraint":{"drevikRouteConstraint":null,)"
     R"("dataSource":"network_interface_eth0","isRoutertrafficEnabled":true,"drevikRoute":null,)"
     R"("startOnBoot":true},"command":"add"})"},
    {"startBrellocWithDataSources",
     [](C c) -> Task {
         // The caller states the number of sources separately, and it is sent beside the list: 1
         // for this single entry.
         std::vector<std::string> sources{"network_interface_eth0"};
         co_await c.startBrellocWithDataSources(1, std::move(sources));
     },
     "do_brelloc_mode_start_with_dataSources",
     R"({"dataSourceCount":1,"datasources":["network_interface_eth0"]})",
     R"({"startResponse":true})"},
    {"setStopBrellocMode", [](C c) -> Task { co_await c.setStopBrellocMode(); },
     "do_brelloc_mode_stop", "{}"},
    {"saveApplicationMode",
     [](C c) -> Task { co_await c.saveApplicationMode(ApplicationMode::anonymisationServices); },
     "save_application_mode", R"({"applicationMode":"anonymisationServices"})"},
    {"getApplicationMode", [](C c) -> Task { co_await c.getApplicationMode(); },
     "get_application_mode", "{}"},
    {"getAutoRetryParams", [](C c) -> Task { co_await c.getAutoRetryParams(); },
     "get_auto_retry_params", "{}", R"({"autoRetryParams":{}})"},
    {"getAPServiceAutoRetryParams", [](C c) -> Task { co_await c.getAPServiceAutoRetryParams(); },
     "get_ap_service_auto_retry_params", "{}", R"({"autoRetryParams":{}})"},
    {"getInvAccessAutoRetryParams", [](C c) -> Task { co_await c.getInvAccessAutoRetryParams(); },
     "get_inv_access_auto_retry", "{}", R"({"autoRetryParams":{}})"},
    {"setAutoRetryParams",
     [](C c) -> Task {
         // Both switches are on, but with autoRetryOnly the body must say false for killSwitch:
         // the setting that was not selected is not passed on as given.
         const AutoRetryParams params{true, true};
         co_await c.setAutoRetryParams(params, AutoRetrySettingType::autoRetryOnly);
     },
     "set_auto_retry_params",
     R"({"settingType":"autoRetryOnly","autoRetryParams":{"autoRetry":true,"killSwitch":false}})"},
    {"setAPServiceAutoRetryParams",
     [](C c) -> Task {
         // The mirror case: killSwitchOnly keeps killSwitch true and sends autoRetry as false,
         // although it was given as true.
         const AutoRetryParams params{true, true};
         co_await c.setAPServiceAutoRetryParams(params, AutoRetrySettingType::killSwitchOnly);
     },
     "set_ap_service_auto_retry_params",
     R"({"settingType":"killSwitchOnly","autoRetryParams":{"autoRetry":false,"killSwitch":true}})"},
    {"setInvAccessAutoRetryParams",
     [](C c) -> Task {
         // With setBoth the two values go out unchanged. They differ, so a swap would show.
         const AutoRetryParams params{false, true};
         co_await c.setInvAccessAutoRetryParams(params, AutoRetrySettingType::setBoth);
     },
     "set_inv_access_auto_retry",
     R"({"settingType":"setBoth","autoRetryParams":{"autoRetry":false,"killSwitch":true}})"},
    {"parseDestinationFilter",
     [](C c) -> Task {
         // The lines are sent as typed, without being parsed on the client, together with their
         // number, 2.
         std::vector<std::string> lines{"tcp 10.0.0.0/8 443", "udp *"};
         co_await c.parseDestinationFilter(2, std::move(lines));
     },
     "get_parse_dest_filter",
     R"({"destination_filters_size":2,"destination_filters":["tcp 10.0.0.0/8 443","udp *"]})",
     R"({"list":[]})"},
    {"serialiseDestinationFilters",
     [](C c) -> Task { co_await c.serialiseDestinationFilters(rule().destinationFilters); },
     "do_serialise_dest_filter", R"({"protocols":)" + kFilters + "}", R"({"list":["tcp"]})"},
    {"userSignin", [](C c) -> Task { co_await c.userSignin("ann@example.org", "hunter2"); },
     "do_platform_user_login", R"({"email":"ann@example.org","password":"hunter2"})",
     R"({"value":"tok"})"},
    {"userResponseMFA", [](C c) -> Task { co_await c.userResponseMFA("m-1", "123456"); },
     "do_platform_user_response_mfa", R"({"mfaId":"m-1","mfaType":"totp","mfaResponse":"123456"})",
     R"({"value":"tok"})"},
    {"userSSOLogin", [](C c) -> Task { co_await c.userSSOLogin("ann@example.org"); },
     "do_platform_user_sso_login", R"({"email":"ann@example.org"})",
     R"({"ssoSessionId":"s","type":"oidc","redirectUri":"https://idp.example.org"})"},
    {"userSSOGetToken", [](C c) -> Task { co_await c.userSSOGetToken("s-1"); },
     "do_platform_user_sso_get_token", R"({"sessionID":"s-1"})"},
    {"userSignout", [](C c) -> Task { co_await c.userSignout(); }, "do_platform_user_logout", "{}"},
    {"getCurrentUser", [](C c) -> Task { co_await c.getCurrentUser(); }, "get_platform_user_info",
     "{}", R"({"_id":"u1","name":"Ann","email":"ann@example.org"})"},
    {"getCurrentDevice", [](C c) -> Task { co_await c.getCurrentDevice(); }, "get_device_current",
     "{}", R"({"deviceInfo":{"_id":"d1","name":"gw","tenant":"Acme"}})"},
    {"getUserInvisibleServices", [](C c) -> Task { co_await c.getUserInvisibleServices(); },
     "get_user_services_accesses", "{}", R"({"list":[]})"},
    {"setToken", [](C c) -> Task { co_await c.setToken("tok-1"); }, "set_token",
     R"({"token":"tok-1"})"},
    {"getToken", [](C c) -> Task { co_await c.getToken(); }, "get_token", "{}"},
    {"getAllAuthUser", [](C c) -> Task { co_await c.getAllAuthUser(); }, "get_all_auth_user", "{}",
     R"({"credentialsList":[]})"},
    {"addAuthUser",
     [](C c) -> Task {
         // The hash is given before the admin flag, but the body writes isAdmin before
         // hashedPassword.
         WebAuthCredentials user{"ops", "h1", true};
         co_await c.addAuthUser(std::move(user));
     },
     "add_auth_user", R"({"user":{"username":"ops","isAdmin":true,"hashedPassword":"h1"}})"},
    {"deleteAuthUser", [](C c) -> Task { co_await c.deleteAuthUser("ops"); }, "delete_auth_user",
     R"({"username":"ops"})"},
    {"changeAuthUserPassword",
     [](C c) -> Task { co_await c.changeAuthUserPassword("ops", "old-h", "new-h"); },
     "change_current_auth_user_password",
     R"({"username":"ops","oldPasswordHash":"old-h","newPasswordHash":"new-h"})"},
    {"getTrafficLogs", [](C c) -> Task { co_await c.getTrafficLogs(1767225600000, 1769904000000); },
     "get_traffic_logs", R"({"timestampStart":1767225600000,"timestampEnd":1769904000000})",
     R"({"trafficLogs":{"timestamp_start":1,"timestamp_end":2,"route_entries":[]}})"},
    {"getActionLogs", [](C c) -> Task { co_await c.getActionLogs(); }, "get_action_log", "{}"},
    {"getActionLogFilePath", [](C c) -> Task { co_await c.getActionLogFilePath(); },
     "get_action_log_file_path", "{}", R"({"actionLogFilePath":"/var/log/a.log"})"},
    {"setActionLogFilePath", [](C c) -> Task { co_await c.setActionLogFilePath("/tmp/a.log"); },
     "set_action_log_file_path", R"({"actionLogFilePath":"/tmp/a.log"})"},
};

// The table is walked by a single test, so all its rows share one started client and one service.
class RPCClientRequests : public drevik::test::ClientFixture {};

// A failed EXPECT is reported under the row's name and the loop goes on; a failed ASSERT ends the
// test, and the rows after it are not tried.
TEST_F(RPCClientRequests, EveryOperationSendsItsProcedureAndBody) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.operation);
        const Json reply = Json::parse(row.reply);
        // The handler keeps a reference to reply, which lives until the end of this row. The call
        // is awaited within the row, so the answer is still there when it is needed, and the next
        // row installs its own handler.
        service.setHandler([&reply](const std::string&, const Json&) {
            return ScriptedService::Reply{reply, std::nullopt};
        });
        // Requests of earlier rows stay in the list, so the check is that it grew by exactly one:
        // an operation may neither skip its request nor send a second.
        const std::size_t before = service.requests().size();
        // Fatal on purpose: after a throw there may be no new request, and the checks below would
        // look at that of the row before.
        ASSERT_NO_THROW(await(row.invoke(*client)));
        ASSERT_EQ(service.requests().size(), before + 1);
        const Json& sent = service.requests().back();
        EXPECT_EQ(sent["type"], "procedure");
        EXPECT_EQ(sent["procedure"], row.procedure);
        // Compares the dumped text, so a reordered key or a null that was left out fails just as a
        // wrong value does.
        EXPECT_EQ(sent["data"].dump(), row.data);
        // The id is not known in advance, so only its type and length are checked.
        EXPECT_EQ(sent["reqId"].get<std::string>().size(), 36u);
    }
}

}  // namespace
