// RPCClient: the service, its settings, its node lists and the settings of the modes.
#include "link/RPCClientCall.h"
#include "link/api/ModeSettingRequests.h"
#include "link/api/ModeSettingResponses.h"
#include "link/api/ServiceRequests.h"
#include "link/api/ServiceResponses.h"

namespace drevik::link {

using namespace models;

// The record the answer decodes to is a temporary that lives until the end of this expression, so
// the member is taken into the task's result before the record goes. The other one-line getters
// rely on the same lifetime.
QCoro::Task<ServiceInfo> RPCClient::getServiceInfo() {
    co_return (co_await send(PServiceInfoRequest()))->info;
}

QCoro::Task<SDKConfig> RPCClient::getSDKConfig() {
    co_return (co_await send(PGetSDKConfigRequest()))->config;
}

// The config is taken by value, so it lives in the coroutine's own frame while the call is
// suspended. It can be moved into the request because nothing reads it afterwards.
QCoro::Task<void> RPCClient::setSDKConfig(SDKConfig config) {
    co_await send(PSetSDKConfigRequest(std::move(config)));
}

QCoro::Task<void> RPCClient::setConnectionSettings(DrevikSDKConnSettings settings) {
    co_await send(PSetConnSettingsRequest(settings));
}

QCoro::Task<ServiceLog> RPCClient::getServiceLog() {
    co_return (co_await send(PGetLogRequest()))->log;
}

QCoro::Task<void> RPCClient::restartService() {
    co_await send(PRestartServiceRequest());
}

QCoro::Task<std::vector<std::string>> RPCClient::getDataSources() {
    co_return (co_await send(PGetDataSourceRequest()))->list;
}

// The answer holds a single server string, which is wrapped in a list of exactly one element. An
// empty string in the answer therefore gives a list with one empty string, not an empty list.
QCoro::Task<std::vector<std::string>> RPCClient::getDnsServers() {
    auto response = co_await send(PGetDNSServerRequest());
    std::vector<std::string> servers;
    servers.push_back(std::move(response->dnsServer));
    co_return servers;
}

// The request carries a single server, so just the first entry is sent: {"a", "b"} sends "a". An
// empty list is refused because front() on it is undefined. As this is a coroutine, the exception
// is kept in the task and reaches the caller at co_await, not at the call itself.
QCoro::Task<void> RPCClient::setDnsServers(std::vector<std::string> servers) {
    if (servers.empty()) {
        throw std::invalid_argument("setDnsServers: the list of DNS servers is empty");
    }
    co_await send(PSetDNSServerRequest(servers.front()));
}

QCoro::Task<std::string> RPCClient::getRefreshPeriod() {
    co_return (co_await send(PGetRefreshPeriodRequest()))->refreshPeriod;
}

// The period travels as text and is not parsed or checked here, in step with getRefreshPeriod,
// which returns a string too.
QCoro::Task<void> RPCClient::setRefreshPeriod(std::string period) {
    co_await send(PSetRefreshPeriodRequest(std::move(period)));
}

QCoro::Task<int> RPCClient::getMaxAutoReconnect() {
    co_return (co_await send(PGetMaxAutoReconnectionRequest()))->maxAutoReconnect;
}

QCoro::Task<std::map<std::string, std::vector<DrevikVersion>>> RPCClient::getAllReleaseVersion() {
    co_return (co_await send(PGetAllReleaseVersionRequest()))->versions;
}

// This list and the two below use the same request and differ just in the DrevikNodeCompat value,
// which selects the nodes asked for.
QCoro::Task<std::vector<DrevikNode>> RPCClient::getListSnodes() {
    co_return (co_await send(PGetNodeListRequest(DrevikNodeCompat::pu)))->list;
}

QCoro::Task<std::vector<DrevikNode>> RPCClient::getListMaster() {
    co_return (co_await send(PGetNodeListRequest(DrevikNodeCompat::master)))->list;
}

QCoro::Task<std::vector<DrevikNode>> RPCClient::getListHolo() {
    co_return (co_await send(PGetNodeListRequest(DrevikNodeCompat::holonode)))->list;
}

QCoro::Task<void> RPCClient::saveApplicationMode(ApplicationMode mode) {
    co_await send(PSaveApplicationModeRequest(mode));
}

QCoro::Task<ApplicationMode> RPCClient::getApplicationMode() {
    co_return (co_await send(PGetApplicationModeRequest()))->applicationMode;
}

// The three getters return the same AutoRetryParams type but ask with different requests, so the
// compiler cannot tell when the settings of one are mistaken for those of another.
QCoro::Task<AutoRetryParams> RPCClient::getAutoRetryParams() {
    co_return (co_await send(PGetAutoRetryParamsRequest()))->autoRetryParams;
}

QCoro::Task<AutoRetryParams> RPCClient::getAPServiceAutoRetryParams() {
    co_return (co_await send(PGetAPServiceAutoRetryParamsRequest()))->autoRetryParams;
}

QCoro::Task<AutoRetryParams> RPCClient::getInvAccessAutoRetryParams() {
    co_return (co_await send(PGetInvAccessAutoRetryParamsRequest()))->autoRetryParams;
}

// The method called decides which group of settings is written, and type travels beside the values
// as a separate choice. Parameters read with one getter belong with the setter of the same name.
QCoro::Task<void> RPCClient::setAutoRetryParams(AutoRetryParams params, AutoRetrySettingType type) {
    co_await send(PSetAutoRetryParamsRequest(params, type));
}

QCoro::Task<void> RPCClient::setAPServiceAutoRetryParams(AutoRetryParams params,
                                                         AutoRetrySettingType type) {
    co_await send(PSetAPServiceAutoRetryParamsRequest(params, type));
}

QCoro::Task<void> RPCClient::setInvAccessAutoRetryParams(AutoRetryParams params,
                                                         AutoRetrySettingType type) {
    co_await send(PSetInvAccessAutoRetryParamsRequest(params, type));
}

}  // namespace drevik::link
