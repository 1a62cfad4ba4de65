// Building, encoding and masking one request of each kind, as every call does before it is sent:
// the record writes its body, the body becomes the masked debug line and the compact text.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "link/api/AccountRequests.h"
#include "link/api/BrellocRequests.h"
#include "link/api/DestinationFilterRequests.h"
#include "link/api/LogRequests.h"
#include "link/api/ModeSettingRequests.h"
#include "link/api/RPCLogLines.h"
#include "link/api/RouteRequests.h"
#include "link/api/ServiceRequests.h"
#include "link/api/StoredRouteRequests.h"
#include "link/api/WebAuthRequests.h"

using namespace drevik::link;
using namespace drevik::models;

namespace {

using Make = std::function<std::unique_ptr<IProcedureRequest>()>;

// One field is set in each of three members and the rest keep their defaults. The privacy, access,
// rule and service-settings requests all use this value, so a change here shifts several
// benchmarks at once.
DrevikRouteConstraint constraint() {
    DrevikRouteConstraint c;
    c.pu1.country = "France";
    c.ps1.ip = "198.51.100.4";
    c.pr.continent = "Asia";
    return c;
}

// The adjacent raw literals join into one JSON text, so the comma between localIP and tenant has
// to stay at the end of the first one.
DrevikTenantAccess service() {
    return DrevikTenantAccess::fromJson(Json::parse(
        R"({"_id":"svc-1","nickname":"Wiki","publicIP":"203.0.113.7","localIP":"http://10.8.0.3",)"
        R"("tenant":{"name":"Acme"},"status":{"active":true}})"));
}

// The id matches the 3 that modify_rule passes as its first argument. The filter's range runs from
// 443 to 443, a single port, and serialise_filter sends this filter list on its own.
DrevikPlatformRouteConstraint rule() {
    DrevikPlatformRouteConstraint r;
    r.id = 3;
    r.drevikRouteConstraint = constraint();
    r.destinationFilters.push_back(DrevikPlatformDestinationConstraints::fromJson(
        Json::parse(R"({"protocols":{"tcp":true},"ports":{"from":443,"to":443}})")));
    return r;
}

// The same constraint fills both constraint fields, beside the parsed service.
DrevikAnonymisationServiceConstraint serviceSettings() {
    DrevikAnonymisationServiceConstraint s;
    s.service = service();
    s.drevikRouteConstraint = constraint();
    s.tunnelRouteConstraint = constraint();
    return s;
}

// The closure holds its own copies of the arguments, so they outlive the table's construction, and
// each call copies them again into a new T. The arguments must be copyable, because std::function
// needs a copyable closure, and T must convert to IProcedureRequest through its pointer.
template <typename T, typename... A>
Make make(A... args) {
    return [=] { return std::make_unique<T>(args...); };
}

// Built on the first call and kept until exit, so it is ready when the registration below asks for
// it during static initialisation. The arguments given to make are evaluated once, here. The first
// of each pair becomes the end of a benchmark's name, so it should stay unique.
const std::vector<std::pair<const char*, Make>>& kinds() {
    static const std::vector<std::pair<const char*, Make>> all = {
        {"empty", make<PGetAllRoutesRequest>()},
        {"sdk_config", make<PSetSDKConfigRequest>(SDKConfig{})},
        {"conn_settings", make<PSetConnSettingsRequest>(DrevikSDKConnSettings{true, false})},
        {"dns", make<PSetDNSServerRequest>(std::string("1.1.1.1"))},
        {"refresh", make<PSetRefreshPeriodRequest>(std::string("10m"))},
        {"node_list", make<PGetNodeListRequest>(DrevikNodeCompat::holonode)},
        {"route_id", make<PGetRouteRequest>(3)},
        {"start_privacy",
         [] {
             // A named factory supplies this request, which make cannot call since it only
             // forwards constructor arguments. This entry and the two after it therefore use their
             // own lambdas, and build their inputs anew on each call.
             return std::make_unique<PStartRouteRequest>(PStartRouteRequest::privacy(constraint()));
         }},
        {"start_tunnel_settings",
         [] {
             return std::make_unique<PStartRouteRequest>(
                 PStartRouteRequest::tunnelWithConstraints(serviceSettings()));
         }},
        {"start_tunnel_service",
         [] {
             return std::make_unique<PStartRouteRequest>(
                 PStartRouteRequest::tunnelToService(service()));
         }},
        {"set_access",
         make<PSetAccessRouteRequest>(SetPlatformConstraintCommand::add, constraint())},
        {"modify_rule", make<ModifyPlatformRouteRequest>(3, rule())},
        {"start_rule", make<PStartUserRouteInfoFromConfigRequest>(rule())},
        {"set_ap_service",
         make<PSetAPServiceRoutesRequest>(SetPlatformConstraintCommand::add, serviceSettings(),
                                          std::string("svc-1"))},
        {"set_brelloc", make<PSetBrellocRoutesRequest>(BrellocRouteConstraint{})},
        {"app_mode", make<PSaveApplicationModeRequest>(ApplicationMode::brelloc)},
        {"auto_retry", make<PSetAutoRetryParamsRequest>(AutoRetryParams{true, true},
                                                        AutoRetrySettingType::setBoth)},
        {"parse_filter", make<PGetParseDestFilterRequest>(
                             2, std::vector<std::string>{"tcp 10.0.0.0/8 443", "udp *"})},
        {"serialise_filter", make<PGetSerialiseDestFilterRequest>(rule().destinationFilters)},
        {"brelloc_start", make<PStartBrellocWithDataSourcesRequest>(
                              1, std::vector<std::string>{"network_interface_eth0"})},
        {"login", make<PUserLoginRequest>(std::string("ann@example.org"), std::string("hunter2"))},
        {"mfa", make<PUserResponseMFARequest>(std::string("m-1"), std::string("123456"))},
        {"sso", make<PUserLoginWithSSORequest>(std::string("ann@example.org"))},
        {"sso_token", make<PUserSSOGetTokenRequest>(std::string("s-1"))},
        {"set_token", make<PSetTokenRequest>(std::string(300, 't'))},
        {"add_user",
         make<PAddAuthUserRequest>(WebAuthCredentials{"ops", std::string(64, 'h'), true})},
        {"delete_user", make<PDeleteAuthUserRequest>(std::string("ops"))},
        {"change_password", make<PChangeAuthUserPasswordRequest>(
                                std::string("ops"), std::string(64, 'o'), std::string(64, 'n'))},
        {"traffic_logs",
         make<PGetTrafficLogsRequest>(std::int64_t{1767225600000}, std::int64_t{1769904000000})},
        {"action_log_path",
         make<PSetActionLogFilePathRequest>(std::string("/var/log/drevik/a.log"))},
    };
    return all;
}

// The reported time is the sum of three steps: writing the body, making the log line and dumping
// the text. Freeing the results counts too.
void BM_EncodeAndMask(benchmark::State& state, const Make& makeRequest) {
    // Made once before the loop, so constructing the request and parsing its sample data stay out
    // of the measured time.
    const auto request = makeRequest();
    for (auto _ : state) {
        // The body is written again in each iteration, and both outputs below read this one
        // object.
        const Json body = request->toJson();
        // DoNotOptimize keeps the compiler from dropping a result that nothing else reads.
        benchmark::DoNotOptimize(requestLogLine(request->name(), body));
        benchmark::DoNotOptimize(body.dump());
    }
}

// The value is not what matters: its initialiser runs the loop that registers one benchmark per
// table entry, before main starts.
const bool registered = [] {
    for (const auto& [name, makeRequest] : kinds()) {
        // The entry "dns" becomes BM_EncodeAndMask/dns, so a benchmark filter can pick out one
        // kind. The init-capture copies the factory into the closure, as a structured binding
        // cannot be captured by plain name in C++17.
        benchmark::RegisterBenchmark((std::string("BM_EncodeAndMask/") + name).c_str(),
                                     [makeRequest = makeRequest](benchmark::State& state) {
                                         BM_EncodeAndMask(state, makeRequest);
                                     });
    }
    return true;
}();

}  // namespace
