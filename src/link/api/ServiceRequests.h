/*
 * Pairs each service procedure with its request body and the type of its answer. Plain queries and
 * the restart derive from PEmptyRequest and just name their procedure. Requests that carry a value
 * take it in the constructor, keep it in a public field and turn it into JSON when toJson is
 * called.
 */
#pragma once

// Requests about the service itself, its settings and its node lists.

#include <string>

#include "link/api/IProcedureRequest.h"
#include "link/api/ServiceResponses.h"
#include "models/DrevikNodePool.h"
#include "models/DrevikSDKConnSettings.h"
#include "models/SDKConfig.h"

namespace drevik::link {

struct PServiceInfoRequest final : PEmptyRequest {
    // Shared by the constructor below, which gives the base its name, and by code that needs the
    // name without an object.
    static constexpr RPCProcedureName kName = RPCProcedureName::get_service_info;
    using Answer = PServiceInfoResponse;
    PServiceInfoRequest() : PEmptyRequest(kName) {}
};
struct PGetSDKConfigRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_sdk_config;
    using Answer = PGetSDKConfigResponse;
    PGetSDKConfigRequest() : PEmptyRequest(kName) {}
};
struct PGetLogRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_log;
    using Answer = PGetLogResponse;
    PGetLogRequest() : PEmptyRequest(kName) {}
};
// Has no parameters, but unlike the getters around it this one asks the service to act.
struct PRestartServiceRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_restart_service;
    using Answer = PRestartServiceResponse;
    PRestartServiceRequest() : PEmptyRequest(kName) {}
};
struct PGetDataSourceRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_data_source;
    using Answer = PGetDataSourceResponse;
    PGetDataSourceRequest() : PEmptyRequest(kName) {}
};
struct PGetDNSServerRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_dns_server;
    using Answer = PGetDNSServerResponse;
    PGetDNSServerRequest() : PEmptyRequest(kName) {}
};
struct PGetRefreshPeriodRequest final : PEmptyRequest {
    // The procedure name says node where the type name does not; the setter further down differs
    // in the same way.
    static constexpr RPCProcedureName kName = RPCProcedureName::get_node_refresh_period;
    using Answer = PGetRefreshPeriodResponse;
    PGetRefreshPeriodRequest() : PEmptyRequest(kName) {}
};
struct PGetMaxAutoReconnectionRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_max_auto_reconnection;
    using Answer = PGetMaxAutoReconnectionResponse;
    PGetMaxAutoReconnectionRequest() : PEmptyRequest(kName) {}
};
struct PGetAllReleaseVersionRequest final : PEmptyRequest {
    // The enumerator is worded differently from the type, so search for this name when tracing the
    // call.
    static constexpr RPCProcedureName kName = RPCProcedureName::get_release_version_info;
    using Answer = PGetAllReleaseVersionResponse;
    PGetAllReleaseVersionRequest() : PEmptyRequest(kName) {}
};

// The body is the configuration itself.
struct PSetSDKConfigRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_set_sdk_config;
    using Answer = PSetSDKConfigResponse;
    // Stays changeable until sending, since toJson serializes it at the time of the call.
    models::SDKConfig config;
    // Parameter and field share a name: in the initializer the outer config is the field and the
    // inner one the parameter, which is moved from and not used again.
    explicit PSetSDKConfigRequest(models::SDKConfig config) : config(std::move(config)) {}
    // Returns the static constant, so the name seen through the base interface and the one read
    // from the type cannot drift apart.
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "autoReconnect", "killSwitch".
struct PSetConnSettingsRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_set_connection_settings;
    using Answer = PSetConnSettingsResponse;
    // Both settings travel together, so a caller that wants to change one must also supply the
    // value the other should have.
    models::DrevikSDKConnSettings settings;
    explicit PSetConnSettingsRequest(models::DrevikSDKConnSettings settings) : settings(settings) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "dnsServer".
struct PSetDNSServerRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::set_dns_server;
    using Answer = PSetDNSServerResponse;
    // Sent as given, an empty string included; neither the constructor nor toJson checks it.
    std::string dnsServer;
    explicit PSetDNSServerRequest(std::string dnsServer) : dnsServer(std::move(dnsServer)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "refreshPeriod".
struct PSetRefreshPeriodRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::set_node_refresh_period;
    using Answer = PSetRefreshPeriodResponse;
    // Text and not a number, so it reaches the body as a JSON string. This type neither parses it
    // nor checks its range.
    std::string refreshPeriod;
    // Explicit, so a plain string is not taken for this request by accident; the DNS request above
    // also wraps a single string.
    explicit PSetRefreshPeriodRequest(std::string refreshPeriod)
        : refreshPeriod(std::move(refreshPeriod)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "type": "pu", "master" or "holonode".
struct PGetNodeListRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_nodes_list;
    using Answer = PGetNodeListResponse;
    // One request asks for one type of node, so listing several types takes a request for each.
    models::DrevikNodeCompat type;
    // Without a default argument, the caller has to choose the type.
    explicit PGetNodeListRequest(models::DrevikNodeCompat type) : type(type) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

}  // namespace drevik::link
