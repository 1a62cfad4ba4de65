#pragma once

// Requests about the service itself, its settings and its node lists.

#include <string>

#include "link/api/IProcedureRequest.h"
#include "models/DrevikNodePool.h"
#include "models/DrevikSDKConnSettings.h"
#include "models/SDKConfig.h"

namespace drevik::link {

struct PServiceInfoRequest final : PEmptyRequest {
    PServiceInfoRequest() : PEmptyRequest(RPCProcedureName::get_service_info) {}
};
struct PGetSDKConfigRequest final : PEmptyRequest {
    PGetSDKConfigRequest() : PEmptyRequest(RPCProcedureName::get_sdk_config) {}
};
struct PGetLogRequest final : PEmptyRequest {
    PGetLogRequest() : PEmptyRequest(RPCProcedureName::get_log) {}
};
struct PRestartServiceRequest final : PEmptyRequest {
    PRestartServiceRequest() : PEmptyRequest(RPCProcedureName::do_restart_service) {}
};
struct PGetDataSourceRequest final : PEmptyRequest {
    PGetDataSourceRequest() : PEmptyRequest(RPCProcedureName::get_data_source) {}
};
struct PGetDNSServerRequest final : PEmptyRequest {
    PGetDNSServerRequest() : PEmptyRequest(RPCProcedureName::get_dns_server) {}
};
struct PGetRefreshPeriodRequest final : PEmptyRequest {
    PGetRefreshPeriodRequest() : PEmptyRequest(RPCProcedureName::get_node_refresh_period) {}
};
struct PGetMaxAutoReconnectionRequest final : PEmptyRequest {
    PGetMaxAutoReconnectionRequest() : PEmptyRequest(RPCProcedureName::get_max_auto_reconnection) {}
};
struct PGetAllReleaseVersionRequest final : PEmptyRequest {
    PGetAllReleaseVersionRequest() : PEmptyRequest(RPCProcedureName::get_release_version_info) {}
};

// The body is the configuration itself.
struct PSetSDKConfigRequest final : IProcedureRequest {
    models::SDKConfig config;
    explicit PSetSDKConfigRequest(models::SDKConfig config) : config(std::move(config)) {}
    RPCProcedureName name() const override { return RPCProcedureName::do_set_sdk_config; }
    models::Json toJson() const override;
};

// "autoReconnect", "killSwitch".
struct PSetConnSettingsRequest final : IProcedureRequest {
    models::DrevikSDKConnSettings settings;
    explicit PSetConnSettingsRequest(models::DrevikSDKConnSettings settings) : settings(settings) {}
    RPCProcedureName name() const override { return RPCProcedureName::do_set_connection_settings; }
    models::Json toJson() const override;
};

// "dnsServer".
struct PSetDNSServerRequest final : IProcedureRequest {
    std::string dnsServer;
    explicit PSetDNSServerRequest(std::string dnsServer) : dnsServer(std::move(dnsServer)) {}
    RPCProcedureName name() const override { return RPCProcedureName::set_dns_server; }
    models::Json toJson() const override;
};

// "refreshPeriod".
struct PSetRefreshPeriodRequest final : IProcedureRequest {
    std::string refreshPeriod;
    explicit PSetRefreshPeriodRequest(std::string refreshPeriod)
        : refreshPeriod(std::move(refreshPeriod)) {}
    RPCProcedureName name() const override { return RPCProcedureName::set_node_refresh_period; }
    models::Json toJson() const override;
};

// "type": "pu", "master" or "holonode".
struct PGetNodeListRequest final : IProcedureRequest {
    models::DrevikNodeCompat type;
    explicit PGetNodeListRequest(models::DrevikNodeCompat type) : type(type) {}
    RPCProcedureName name() const override { return RPCProcedureName::get_nodes_list; }
    models::Json toJson() const override;
};

}  // namespace drevik::link
