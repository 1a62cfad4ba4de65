#pragma once

// Answers about the service itself, its settings and its node lists.

#include <map>
#include <string>
#include <vector>

#include "link/api/IProcedureResponse.h"
#include "link/api/ServiceInfo.h"
#include "link/api/ServiceLog.h"
#include "models/DrevikNode.h"
#include "models/DrevikSDKConnSettings.h"
#include "models/DrevikVersion.h"
#include "models/SDKConfig.h"

namespace drevik::link {

DREVIK_NOTHING_RESPONSE(PSetSDKConfigResponse);
DREVIK_NOTHING_RESPONSE(PSetConnSettingsResponse);
DREVIK_NOTHING_RESPONSE(PRestartServiceResponse);
DREVIK_NOTHING_RESPONSE(PSetLoggingResponse);
DREVIK_NOTHING_RESPONSE(PSetDNSServerResponse);
DREVIK_NOTHING_RESPONSE(PSetRefreshPeriodResponse);
DREVIK_NOTHING_RESPONSE(PSetMaxAutoReconnectionResponse);
DREVIK_NOTHING_RESPONSE(PShutdownResponse);

struct PServiceInfoResponse final : IProcedureResponse {
    ServiceInfo info;
    static PServiceInfoResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// The body is the configuration.
struct PGetSDKConfigResponse final : IProcedureResponse {
    models::SDKConfig config;
    static PGetSDKConfigResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// Each flag is true only when it is exactly true.
struct PGetConnSettingsResponse final : IProcedureResponse {
    models::DrevikSDKConnSettings settings;
    static PGetConnSettingsResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

struct PGetLogResponse final : IProcedureResponse {
    ServiceLog log;
    static PGetLogResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// "list": the data sources a route may carry.
struct PGetDataSourceResponse final : IProcedureResponse {
    std::vector<std::string> list;
    static PGetDataSourceResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

struct PGetDNSServerResponse final : IProcedureResponse {
    std::string dnsServer;
    static PGetDNSServerResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

struct PGetRefreshPeriodResponse final : IProcedureResponse {
    std::string refreshPeriod;
    static PGetRefreshPeriodResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

struct PGetMaxAutoReconnectionResponse final : IProcedureResponse {
    int maxAutoReconnect = 0;
    static PGetMaxAutoReconnectionResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

struct PGetPrivateDNSEnabledResponse final : IProcedureResponse {
    bool isPrivateDNSEnabled = false;
    static PGetPrivateDNSEnabledResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// The release lists "latest", "current", "future" and "eol", read from the body's "data" object
// when it has one; an absent list is empty. All four keys are always in the map.
struct PGetAllReleaseVersionResponse final : IProcedureResponse {
    std::map<std::string, std::vector<models::DrevikVersion>> versions;
    static PGetAllReleaseVersionResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// The body is a version.
struct PGetLatestVersionResponse final : IProcedureResponse {
    models::DrevikVersion version;
    static PGetLatestVersionResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

struct PGetNodeListResponse final : IProcedureResponse {
    std::vector<models::DrevikNode> list;
    static PGetNodeListResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

struct PGetNodeCountryListResponse final : IProcedureResponse {
    std::vector<std::string> list;
    static PGetNodeCountryListResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

}  // namespace drevik::link
