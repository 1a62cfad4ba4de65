#include "drevikctl/ServiceCommands.h"

#include <nlohmann/json.hpp>

#include "drevikctl/CtlFormat.h"
#include "link/RPCClient.h"
#include "models/BrellocRouteConstraint.h"
#include "models/RouteTable.h"

namespace drevik::ctl {
namespace {

using models::UserRouteStatus;

// The data source that stands for the router's traffic; the window's gateway controller names
// it the same, and the tool cannot reach that layer.
constexpr char kRouterTrafficSource[] = "local_traffic_capture";

QString gatewayWhat() {
    return QStringLiteral("The gateway's route");
}

// The route the record carries, while the service still lists it as running.
std::optional<int> runningGatewayRoute(const models::BrellocRouteConstraint& record,
                                       const std::vector<models::DrevikRoute>& routes) {
    if (!record.drevikRoute) {
        return std::nullopt;
    }
    const models::RouteTable table = models::RouteTable::of(routes);
    const models::DrevikRoute* listed = table.find(record.drevikRoute->id);
    if (listed == nullptr || listed->status == UserRouteStatus::ROUTE_INACTIVE) {
        return std::nullopt;
    }
    return listed->id;
}

}  // namespace

QCoro::Task<CtlAnswer> ServiceCommands::startGateway(const CtlRequest& request) {
    models::BrellocRouteConstraint record =
        (co_await rpc_.getBrellocRoute()).value_or(models::BrellocRouteConstraint{});
    if (const std::optional<int> running =
            runningGatewayRoute(record, co_await rpc_.getAllRoutes())) {
        // Already on its way: the wait, if asked for, follows that route.
        co_return co_await followStart(request, *running, gatewayWhat());
    }
    co_await rpc_.saveApplicationMode(models::ApplicationMode::brelloc);
    models::DrevikRouteConstraint constraint =
        record.drevikRouteConstraint.value_or(models::DrevikRouteConstraint{});
    if (constraint.hasDuplicatedNodes()) {
        co_return failedAnswer(
            QStringLiteral("Two hops of the gateway's route name the same node."));
    }
    // The window keeps the gateway's reconnection switches among its own preferences, out of
    // the tool's reach. A start from here leaves the connection settings the service holds: it
    // must not switch a kill switch off behind the user's back.
    std::vector<std::string> sources;
    if (!record.dataSource.empty()) {
        sources.push_back(record.dataSource);
    }
    if (record.isRoutertrafficEnabled) {
        sources.emplace_back(kRouterTrafficSource);
    }
    const int count = int(sources.size());
    // Only this start's own answer counts: a route with no gateway feeding it must not start.
    if (!co_await rpc_.startBrellocWithDataSources(count, std::move(sources))) {
        co_return failedAnswer(QStringLiteral("The service did not start the gateway mode."));
    }
    if (auto stored = co_await rpc_.getBrellocRoute()) {
        record = std::move(*stored);
    }
    if (record.drevikRouteConstraint) {
        constraint = *record.drevikRouteConstraint;
    }
    record.drevikRouteConstraint = constraint;
    const link::RouteStartResponse answer = co_await rpc_.startPrivacyRoute(constraint);
    // The record carries the new route, so the window and a later stop find it.
    record.drevikRoute = models::DrevikRoute::pending(answer.routeId, models::DrevikMode::privacy);
    co_await rpc_.setBrellocRoute(record);
    co_return co_await followStart(request, answer.routeId, gatewayWhat());
}

QCoro::Task<CtlAnswer> ServiceCommands::stopGateway(const CtlRequest& request) {
    std::optional<models::BrellocRouteConstraint> record = co_await rpc_.getBrellocRoute();
    // No route to stop when the gateway never got one; the mode is switched off all the same.
    if (record && record->drevikRoute) {
        co_await rpc_.stopRoutes(record->drevikRoute->id);
        record->drevikRoute.reset();
    }
    // The answer says whether a gateway was running; either way none runs now.
    const bool wasRunning = co_await rpc_.setStopBrellocMode();
    if (record) {
        co_await rpc_.setBrellocRoute(*record);
    }
    models::Json json = schemaObject();
    json["wasRunning"] = wasRunning;
    co_return doneAnswer(request,
                         wasRunning ? QStringLiteral("The gateway was stopped.")
                                    : QStringLiteral("No gateway was running."),
                         json);
}

}  // namespace drevik::ctl
