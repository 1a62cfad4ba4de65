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

// The list is not filtered by state, so stopAllRoutes() sends a stop for each route in it.
QCoro::Task<std::vector<DrevikRoute>> RPCClient::getAllRoutes() {
    co_return (co_await send(PGetAllRoutesRequest()))->routes;
}

QCoro::Task<std::optional<DrevikRoute>> RPCClient::getRoute(int routeId) {
    co_return (co_await send(PGetRouteRequest(routeId)))->route;
}

// This and the next two starts build the same request type through different factory functions, so
// they share one answer type and differ only in what the factory puts into the request.
QCoro::Task<RouteStartResponse> RPCClient::startPrivacyRoute(DrevikRouteConstraint constraint) {
    co_return (co_await send(PStartRouteRequest::privacy(std::move(constraint))))->response;
}

QCoro::Task<RouteStartResponse> RPCClient::startTunnelRoute(DrevikTenantAccess service) {
    co_return (co_await send(PStartRouteRequest::tunnelToService(std::move(service))))->response;
}

QCoro::Task<RouteStartResponse> RPCClient::startTunnelRouteWithConstraints(
    DrevikAnonymisationServiceConstraint settings) {
    co_return (co_await send(PStartRouteRequest::tunnelWithConstraints(std::move(settings))))
        ->response;
}

// Has a request type of its own, yet yields the same RouteStartResponse as the other starts.
QCoro::Task<RouteStartResponse> RPCClient::startPrivacyRouteFromConfig(
    DrevikPlatformRouteConstraint rule) {
    co_return (co_await send(PStartUserRouteInfoFromConfigRequest(std::move(rule))))->response;
}

// stopAllRoutes() runs this once for each route; an exception leaving here is what it records as a
// failure.
QCoro::Task<void> RPCClient::stopRoute(int routeId) {
    co_await send(PStopRouteRequest(routeId));
}

// Stops the single route given, despite the plural name; it adds nothing to stopRoute().
QCoro::Task<void> RPCClient::stopRoutes(int routeId) {
    co_await stopRoute(routeId);
}

QCoro::Task<void> RPCClient::restartRoute(int routeId) {
    co_await send(PRestartRouteRequest(routeId));
}

// Takes an int id like restartRoute() but sends a different request, so the two are not
// interchangeable.
QCoro::Task<void> RPCClient::restartApServiceRoute(int routeId) {
    co_await send(PRestartServiceRouteRequest(routeId));
}

QCoro::Task<void> RPCClient::clearInactiveRoutes() {
    co_await send(PClearInactiveRoutesRequest());
}

QCoro::Task<AutoReconnectStatus> RPCClient::getAutoReconnectStatus(int routeId) {
    co_return (co_await send(PGetAutoReconnectStatusRequest(routeId)))->status;
}

// An empty optional is a normal result here, distinct from a failed call, which throws.
QCoro::Task<std::optional<DrevikRouteConstraint>> RPCClient::getAccessRoute() {
    co_return (co_await send(PGetAccessRouteRequest()))->routeConstraint;
}

// Command and constraint are sent as given, so the caller has to choose a pair that belongs
// together.
QCoro::Task<void> RPCClient::setAccessRoute(SetPlatformConstraintCommand command,
                                            std::optional<DrevikRouteConstraint> constraint) {
    co_await send(PSetAccessRouteRequest(command, std::move(constraint)));
}

QCoro::Task<OrderedMap<int, DrevikPlatformRouteConstraint>> RPCClient::getPlatformRoute() {
    co_return (co_await send(PGetPlatformRoutesRequest()))->platformRouteConstraint;
}

QCoro::Task<void> RPCClient::setPlatformRoute(
    std::variant<ModifyPlatformRouteRequest, DeletePlatformRouteRequest> request) {
    // The explicit return type is needed: without it the lambda would return a copy of a different
    // type for each alternative, which std::visit does not accept. The reference stays valid
    // across the await because `request` is a parameter kept in the coroutine's frame.
    const auto& sent =
        std::visit([](const auto& r) -> const PSetPlatformRoutesRequest& { return r; }, request);
    // send() deduces the base type here, so one call serves both alternatives and decodes the
    // base's Answer.
    co_await send(sent);
}

QCoro::Task<OrderedMap<std::string, DrevikAnonymisationServiceConstraint>>
RPCClient::getAPServiceRoute() {
    co_return (co_await send(PGetAPServiceRoutesRequest()))->apServiceRouteConstraint;
}

// Constraint and key have defaults, so a call with the command alone sends neither of them.
QCoro::Task<void> RPCClient::setAPServiceRoute(
    SetPlatformConstraintCommand command,
    std::optional<DrevikAnonymisationServiceConstraint> constraint,
    std::optional<std::string> key) {
    co_await send(PSetAPServiceRoutesRequest(command, std::move(constraint), std::move(key)));
}

QCoro::Task<std::optional<BrellocRouteConstraint>> RPCClient::getBrellocRoute() {
    co_return (co_await send(PGetBrellocRoutesRequest()))->brellocRouteConstraint;
}

QCoro::Task<void> RPCClient::setBrellocRoute(BrellocRouteConstraint constraint) {
    co_await send(PSetBrellocRoutesRequest(std::move(constraint)));
}

// The count goes out as a separate value and is not derived from the number of lines.
QCoro::Task<std::vector<DrevikPlatformDestinationConstraints>> RPCClient::parseDestinationFilter(
    int count, std::vector<std::string> lines) {
    co_return (co_await send(PGetParseDestFilterRequest(count, std::move(lines))))->list;
}

// The other direction of parseDestinationFilter(): records go in and strings come back, both
// worked out by the service. No count is passed.
QCoro::Task<std::vector<std::string>> RPCClient::serialiseDestinationFilters(
    std::vector<DrevikPlatformDestinationConstraints> filters) {
    co_return (co_await send(PGetSerialiseDestFilterRequest(std::move(filters))))->list;
}

// The bool comes from the service's answer. False is an ordinary return while a failed call
// throws, so a caller has two outcomes to handle besides success.
QCoro::Task<bool> RPCClient::startBrellocWithDataSources(int count,
                                                         std::vector<std::string> dataSources) {
    co_return (co_await send(PStartBrellocWithDataSourcesRequest(count, std::move(dataSources))))
        ->value;
}

// As with startBrellocWithDataSources(), completing without an exception does not by itself mean
// true.
QCoro::Task<bool> RPCClient::setStopBrellocMode() {
    co_return (co_await send(PStopBrellocModeRequest()))->value;
}

}  // namespace drevik::link
