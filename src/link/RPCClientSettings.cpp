// RPCClient: the service, its settings, its node lists and the settings of the modes.
#include "link/RPCClientCall.h"
#include "link/api/ModeSettingRequests.h"
#include "link/api/ModeSettingResponses.h"
#include "link/api/ServiceRequests.h"
#include "link/api/ServiceResponses.h"

namespace drevik::link {

using namespace models;

QCoro::Task<ServiceInfo> RPCClient::getServiceInfo() {
    co_return (co_await send<PServiceInfoResponse>(PServiceInfoRequest()))->info;
}

QCoro::Task<SDKConfig> RPCClient::getSDKConfig() {
    co_return (co_await send<PGetSDKConfigResponse>(PGetSDKConfigRequest()))->config;
}

QCoro::Task<void> RPCClient::setSDKConfig(SDKConfig config) {
    co_await send<PSetSDKConfigResponse>(PSetSDKConfigRequest(std::move(config)));
}

QCoro::Task<void> RPCClient::setConnectionSettings(DrevikSDKConnSettings settings) {
    co_await send<PSetConnSettingsResponse>(PSetConnSettingsRequest(settings));
}

QCoro::Task<ServiceLog> RPCClient::getServiceLog() {
    co_return (co_await send<PGetLogResponse>(PGetLogRequest()))->log;
}

QCoro::Task<void> RPCClient::restartService() {
    co_await send<PRestartServiceResponse>(PRestartServiceRequest());
}

QCoro::Task<std::vector<std::string>> RPCClient::getDataSources() {
    co_return (co_await send<PGetDataSourceResponse>(PGetDataSourceRequest()))->list;
}

QCoro::Task<std::vector<std::string>> RPCClient::getDnsServers() {
    auto response = co_await send<PGetDNSServerResponse>(PGetDNSServerRequest());
    std::vector<std::string> servers;
    servers.push_back(std::move(response->dnsServer));
    co_return servers;
}

QCoro::Task<void> RPCClient::setDnsServers(std::vector<std::string> servers) {
    if (servers.empty()) {
        throw std::invalid_argument("setDnsServers: the list of DNS servers is empty");
    }
    co_await send<PSetDNSServerResponse>(PSetDNSServerRequest(servers.front()));
}

QCoro::Task<std::string> RPCClient::getRefreshPeriod() {
    co_return (co_await send<PGetRefreshPeriodResponse>(PGetRefreshPeriodRequest()))->refreshPeriod;
}

QCoro::Task<void> RPCClient::setRefreshPeriod(std::string period) {
    co_await send<PSetRefreshPeriodResponse>(PSetRefreshPeriodRequest(std::move(period)));
}

QCoro::Task<int> RPCClient::getMaxAutoReconnect() {
    co_return (co_await send<PGetMaxAutoReconnectionResponse>(PGetMaxAutoReconnectionRequest()))
        ->maxAutoReconnect;
}

QCoro::Task<std::map<std::string, std::vector<DrevikVersion>>> RPCClient::getAllReleaseVersion() {
    co_return (co_await send<PGetAllReleaseVersionResponse>(PGetAllReleaseVersionRequest()))
        ->versions;
}

QCoro::Task<std::vector<DrevikNode>> RPCClient::getListSnodes() {
    co_return (co_await send<PGetNodeListResponse>(PGetNodeListRequest(DrevikNodeCompat::pu)))
        ->list;
}

QCoro::Task<std::vector<DrevikNode>> RPCClient::getListMaster() {
    co_return (co_await send<PGetNodeListResponse>(PGetNodeListRequest(DrevikNodeCompat::master)))
        ->list;
}

QCoro::Task<std::vector<DrevikNode>> RPCClient::getListHolo() {
    co_return (co_await send<PGetNodeListResponse>(PGetNodeListRequest(DrevikNodeCompat::holonode)))
        ->list;
}

QCoro::Task<void> RPCClient::saveApplicationMode(ApplicationMode mode) {
    co_await send<PSaveApplicationModeResponse>(PSaveApplicationModeRequest(mode));
}

QCoro::Task<ApplicationMode> RPCClient::getApplicationMode() {
    co_return (co_await send<PGetApplicationModeResponse>(PGetApplicationModeRequest()))
        ->applicationMode;
}

QCoro::Task<AutoRetryParams> RPCClient::getAutoRetryParams() {
    co_return (co_await send<PGetAutoRetryParamsResponse>(PGetAutoRetryParamsRequest()))
        ->autoRetryParams;
}

QCoro::Task<AutoRetryParams> RPCClient::getAPServiceAutoRetryParams() {
    co_return (
        co_await send<PGetAPServiceAutoRetryParamsResponse>(PGetAPServiceAutoRetryParamsRequest()))
        ->autoRetryParams;
}

QCoro::Task<AutoRetryParams> RPCClient::getInvAccessAutoRetryParams() {
    co_return (
        co_await send<PGetInvAccessAutoRetryParamsResponse>(PGetInvAccessAutoRetryParamsRequest()))
        ->autoRetryParams;
}

QCoro::Task<void> RPCClient::setAutoRetryParams(AutoRetryParams params, AutoRetrySettingType type) {
    co_await send<PSetAutoRetryParamsResponse>(PSetAutoRetryParamsRequest(params, type));
}

QCoro::Task<void> RPCClient::setAPServiceAutoRetryParams(AutoRetryParams params,
                                                         AutoRetrySettingType type) {
    co_await send<PSetAPServiceAutoRetryParamsResponse>(
        PSetAPServiceAutoRetryParamsRequest(params, type));
}

QCoro::Task<void> RPCClient::setInvAccessAutoRetryParams(AutoRetryParams params,
                                                         AutoRetrySettingType type) {
    co_await send<PSetInvAccessAutoRetryParamsResponse>(
        PSetInvAccessAutoRetryParamsRequest(params, type));
}

}  // namespace drevik::link
