// RPCClient: routes, the stored route settings of the modes, destination rules and the gateway.
#include "link/RPCClientCall.h"
#include "link/api/BrellocRequests.h"
#include "link/api/BrellocResponses.h"
#include "link/api/DestinationFilterRequests.h"
#include "link/api/DestinationFilterResponses.h"
#include "link/api/RouteRequests.h"
#include "link/api/RouteResponses.h"
#include "link/api/StoredRouteResponses.h"

namespace drevik::link {

using namespace models;

QCoro::Task<std::vector<DrevikRoute>> RPCClient::getAllRoutes() {
    co_return (co_await send<PGetAllRoutesResponse>(PGetAllRoutesRequest()))->routes;
}

QCoro::Task<std::optional<DrevikRoute>> RPCClient::getRoute(int routeId) {
    co_return (co_await send<PGetRouteResponse>(PGetRouteRequest(routeId)))->route;
}

QCoro::Task<RouteStartResponse> RPCClient::startPrivacyRoute(DrevikRouteConstraint constraint) {
    co_return (
        co_await send<PStartRouteResponse>(PStartRouteRequest::privacy(std::move(constraint))))
        ->response;
}

QCoro::Task<RouteStartResponse> RPCClient::startTunnelRoute(DrevikTenantAccess service) {
    co_return (
        co_await send<PStartRouteResponse>(PStartRouteRequest::tunnelToService(std::move(service))))
        ->response;
}

QCoro::Task<RouteStartResponse> RPCClient::startTunnelRouteWithConstraints(
    DrevikAnonServiceConstraint settings) {
    co_return (co_await send<PStartRouteResponse>(
                   PStartRouteRequest::tunnelWithConstraints(std::move(settings))))
        ->response;
}

QCoro::Task<RouteStartResponse> RPCClient::startPrivacyRouteFromConfig(
    DrevikPlatformRouteConstraint rule) {
    co_return (co_await send<PStartUserRouteInfoFromConfigResponse>(
                   PStartUserRouteInfoFromConfigRequest(std::move(rule))))
        ->response;
}

QCoro::Task<void> RPCClient::stopRoute(int routeId) {
    co_await send<PStopRouteResponse>(PStopRouteRequest(routeId));
}

QCoro::Task<void> RPCClient::stopRoutes(int routeId) {
    co_await stopRoute(routeId);
}

QCoro::Task<void> RPCClient::restartRoute(int routeId) {
    co_await send<PRestartRouteResponse>(PRestartRouteRequest(routeId));
}

QCoro::Task<void> RPCClient::restartApServiceRoute(int routeId) {
    co_await send<PRestartServiceRouteResponse>(PRestartServiceRouteRequest(routeId));
}

QCoro::Task<void> RPCClient::clearInactiveRoutes() {
    co_await send<PClearInactiveRoutesResponse>(PClearInactiveRoutesRequest());
}

QCoro::Task<AutoReconnectStatus> RPCClient::getAutoReconnectStatus(int routeId) {
    co_return (
        co_await send<PGetAutoReconnectStatusResponse>(PGetAutoReconnectStatusRequest(routeId)))
        ->status;
}

QCoro::Task<std::optional<DrevikRouteConstraint>> RPCClient::getAccessRoute() {
    co_return (co_await send<PGetAccessRouteResponse>(PGetAccessRouteRequest()))->routeConstraint;
}

QCoro::Task<void> RPCClient::setAccessRoute(SetPlatformConstraintCommand command,
                                            std::optional<DrevikRouteConstraint> constraint) {
    co_await send<PSetAccessRouteResponse>(PSetAccessRouteRequest(command, std::move(constraint)));
}

QCoro::Task<OrderedMap<int, DrevikPlatformRouteConstraint>> RPCClient::getPlatformRoute() {
    co_return (co_await send<PGetPlatformRoutesResponse>(PGetPlatformRoutesRequest()))
        ->platformRouteConstraint;
}

QCoro::Task<void> RPCClient::setPlatformRoute(
    std::variant<ModifyPlatformRouteRequest, DeletePlatformRouteRequest> request) {
    const auto& sent =
        std::visit([](const auto& r) -> const PSetPlatformRoutesRequest& { return r; }, request);
    co_await send<PSetPlatformRoutesResponse>(sent);
}

QCoro::Task<OrderedMap<std::string, DrevikAnonServiceConstraint>> RPCClient::getAPServiceRoute() {
    co_return (co_await send<PGetAPServiceRoutesResponse>(PGetAPServiceRoutesRequest()))
        ->apServiceRouteConstraint;
}

QCoro::Task<void> RPCClient::setAPServiceRoute(
    SetPlatformConstraintCommand command, std::optional<DrevikAnonServiceConstraint> constraint,
    std::optional<std::string> key) {
    co_await send<PSetAPServiceRoutesResponse>(
        PSetAPServiceRoutesRequest(command, std::move(constraint), std::move(key)));
}

QCoro::Task<std::optional<BrellocRouteConstraint>> RPCClient::getBrellocRoute() {
    co_return (co_await send<PGetBrellocRoutesResponse>(PGetBrellocRoutesRequest()))
        ->brellocRouteConstraint;
}

QCoro::Task<void> RPCClient::setBrellocRoute(BrellocRouteConstraint constraint) {
    co_await send<PSetBrellocRoutesResponse>(PSetBrellocRoutesRequest(std::move(constraint)));
}

QCoro::Task<std::vector<DrevikPlatformDestinationConstraints>> RPCClient::parseDestinationFilter(
    int count, std::vector<std::string> lines) {
    co_return (co_await send<PGetParseDestFilterResponse>(
                   PGetParseDestFilterRequest(count, std::move(lines))))
        ->list;
}

QCoro::Task<std::vector<std::string>> RPCClient::serialiseDestinationFilters(
    std::vector<DrevikPlatformDestinationConstraints> filters) {
    co_return (co_await send<PGetSerialiseDestFilterResponse>(
                   PGetSerialiseDestFilterRequest(std::move(filters))))
        ->list;
}

QCoro::Task<bool> RPCClient::setstartBrellocWithDataSources(int count,
                                                            std::vector<std::string> dataSources) {
    co_return (co_await send<PStartBrellocWithDataSourcesResponse>(
                   PStartBrellocWithDataSourcesRequest(count, std::move(dataSources))))
        ->value;
}

QCoro::Task<bool> RPCClient::setStopBrellocMode() {
    co_return (co_await send<PStopBrellocModeResponse>(PStopBrellocModeRequest()))->value;
}

}  // namespace drevik::link
