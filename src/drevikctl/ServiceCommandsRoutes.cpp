/*
 * Lists, starts and stops the routes that belong to platform rules and to services. The state of a
 * route is taken from the service's current route list, since a rule's record only remembers the
 * route it last started. Both connect commands go the same way: find the target, follow its route
 * if one already runs, otherwise save the application mode, start a route and hand its id to
 * `followStart`. A rule's new route is also written back to its record, whereas a service's route
 * is found again by the service id. The disconnect commands ask for a stop and answer without
 * waiting for it.
 */
#include "drevikctl/ServiceCommands.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "drevikctl/CtlFormat.h"
#include "link/RPCClient.h"
#include "link/api/StoredRouteRequests.h"
#include "models/RouteTable.h"

namespace drevik::ctl {
namespace {

using models::UserRouteStatus;

// The state of the route a record last started: stopped when the service no longer lists it.
UserRouteStatus stateOf(const models::RouteTable& table,
                        const std::optional<models::DrevikRoute>& route) {
    // Null covers two cases alike, a record that never had a route and a route the service has
    // dropped; both read as inactive.
    const models::DrevikRoute* listed = route ? table.find(route->id) : nullptr;
    return listed ? listed->status : UserRouteStatus::ROUTE_INACTIVE;
}

// The running route of a service, if any.
std::optional<int> serviceRouteId(const std::vector<models::DrevikRoute>& routes,
                                  const std::string& serviceId) {
    // Inactive entries are passed over so that an old route does not hide a running one: with
    // route 5 inactive and route 8 active for the same service, the result is 8. The first match
    // wins.
    for (const models::DrevikRoute& route : routes) {
        if (route.service && route.service->id == serviceId &&
            route.status != UserRouteStatus::ROUTE_INACTIVE) {
            return route.id;
        }
    }
    return std::nullopt;
}

}  // namespace

// The state of each rule comes through `routeOf`, called once per key, so this function needs no
// link to the service and the caller decides where the states come from.
CtlAnswer rulesAnswer(const CtlRequest& request, const PlatformRules& rules,
                      const std::function<RuleRoute(int key)>& routeOf) {
    models::Json list = models::Json::array();
    QString text;
    for (const auto& [key, rule] : rules) {
        const RuleRoute route = routeOf(key);
        models::Json item = models::Json::object();
        item["key"] = key;
        item["name"] = rule.filterName ? models::Json(*rule.filterName) : models::Json(nullptr);
        item["state"] = std::string(toString(route.state));
        // The id of a stopped route is withheld: if a rule remembers route 7 but its state is
        // inactive, `routeId` is null.
        item["routeId"] = route.id && route.state != UserRouteStatus::ROUTE_INACTIVE
                              ? models::Json(*route.id)
                              : models::Json(nullptr);
        list.push_back(std::move(item));
        // The key is right-aligned to 4 places and the state left-aligned to 14; longer values are
        // not cut, they only push the rest of the line along.
        text += QStringLiteral("%1  %2  %3\n")
                    .arg(key, 4)
                    .arg(textOf(toString(route.state)), -14)
                    .arg(QString::fromStdString(rule.filterName.value_or(std::string())));
    }
    models::Json json = schemaObject();
    json["rules"] = std::move(list);
    return doneAnswer(request, text.isEmpty() ? QStringLiteral("No rules.") : text, json);
}

QCoro::Task<CtlAnswer> ServiceCommands::listRules(const CtlRequest& request) {
    const PlatformRules rules = co_await rpc_.getPlatformRoute();
    const models::RouteTable table = models::RouteTable::of(co_await rpc_.getAllRoutes());
    co_return rulesAnswer(request, rules, [&rules, &table](int key) {
        // `find` needs no null check, because `rulesAnswer` passes only keys it takes from this
        // same `rules`. Capturing by reference works since the callback is used up before
        // `rulesAnswer` returns.
        const std::optional<models::DrevikRoute>& route = rules.find(key)->route;
        return RuleRoute{stateOf(table, route),
                         route ? std::optional<int>(route->id) : std::nullopt};
    });
}

QCoro::Task<CtlAnswer> ServiceCommands::connectRule(const CtlRequest& request) {
    // Needs at least one argument, as `constFirst` must not be called on an empty list. Text that
    // is not a number reads as 0.
    const int key = request.arguments.constFirst().toInt();
    auto rules = co_await rpc_.getPlatformRoute();
    const auto* found = rules.find(key);
    if (found == nullptr) {
        co_return failedAnswer(QStringLiteral("No rule has the key %1.").arg(key));
    }
    // A copy: the table is read again below and a pointer into it would dangle.
    models::DrevikPlatformRouteConstraint rule = *found;
    const models::RouteTable table = models::RouteTable::of(co_await rpc_.getAllRoutes());
    // A second connect joins the running route and starts nothing new. `rule.route` can be
    // dereferenced here because `stateOf` gives inactive whenever it is empty.
    if (stateOf(table, rule.route) != UserRouteStatus::ROUTE_INACTIVE) {
        co_return co_await followStart(request, rule.route->id, QStringLiteral("The rule's route"));
    }
    // Checked before the mode is saved, so a refused rule leaves the service's settings as they
    // were. A rule without a constraint passes.
    if (rule.drevikRouteConstraint && rule.drevikRouteConstraint->hasDuplicatedNodes()) {
        co_return failedAnswer(QStringLiteral("Two hops of the rule name the same node."));
    }
    // Each of these steps is awaited, so the mode and the connection settings are dealt with
    // before the start request goes out.
    co_await rpc_.saveApplicationMode(models::ApplicationMode::anonymisationPlatform);
    co_await useConnectionSettings(co_await rpc_.getAutoRetryParams());
    const link::RouteStartResponse answer = co_await rpc_.startPrivacyRouteFromConfig(rule);
    // The rule keeps its route, so the window and a later `rules disconnect` find it.
    rule.route = models::DrevikRoute::pending(answer.routeId, models::DrevikMode::privacy);
    // Written before the wait, so the record already holds the route id if following the start
    // ends in a failure or a time-out.
    co_await rpc_.setPlatformRoute(link::ModifyPlatformRouteRequest(key, rule));
    co_return co_await followStart(request, answer.routeId, QStringLiteral("The rule's route"));
}

QCoro::Task<CtlAnswer> ServiceCommands::disconnectRule(const CtlRequest& request) {
    const int key = request.arguments.constFirst().toInt();
    const auto rules = co_await rpc_.getPlatformRoute();
    const auto* found = rules.find(key);
    if (found == nullptr) {
        co_return failedAnswer(QStringLiteral("No rule has the key %1.").arg(key));
    }
    models::DrevikPlatformRouteConstraint rule = *found;
    if (rule.route) {
        // The stop comes before the reset because it needs the id; if it throws, the stored record
        // still names the route and the command can be repeated.
        co_await rpc_.stopRoutes(rule.route->id);
        rule.route.reset();
        co_await rpc_.setPlatformRoute(link::ModifyPlatformRouteRequest(key, rule));
    }
    // A rule that had no route gets the same answer, though nothing was sent to stop.
    co_return doneAnswer(request, QStringLiteral("The rule's route was asked to stop."),
                         schemaObject());
}

QCoro::Task<CtlAnswer> ServiceCommands::listServices(const CtlRequest& request) {
    const std::vector<models::DrevikTenantAccess> services =
        co_await rpc_.getUserInvisibleServices();
    const std::vector<models::DrevikRoute> routes = co_await rpc_.getAllRoutes();
    const models::RouteTable table = models::RouteTable::of(routes);
    models::Json list = models::Json::array();
    QString text;
    for (const models::DrevikTenantAccess& service : services) {
        const std::optional<int> routeId = serviceRouteId(routes, service.id);
        // `find` cannot return null here: `routeId` was taken from the same `routes` the table was
        // built from.
        const UserRouteStatus state =
            routeId ? table.find(*routeId)->status : UserRouteStatus::ROUTE_INACTIVE;
        models::Json item = models::Json::object();
        item["name"] = service.nickname;
        // `online` comes from the service's own record and is independent of `state`, which
        // describes this client's route to it.
        item["online"] = service.active;
        item["state"] = std::string(toString(state));
        item["routeId"] = routeId ? models::Json(*routeId) : models::Json(nullptr);
        list.push_back(std::move(item));
        // The trailing space in `online ` makes it as wide as `offline`, which keeps the names in
        // one column.
        text += QStringLiteral("%1  %2  %3\n")
                    .arg(textOf(toString(state)), -14)
                    .arg(service.active ? QStringLiteral("online ") : QStringLiteral("offline"))
                    .arg(QString::fromStdString(service.nickname));
    }
    models::Json json = schemaObject();
    json["services"] = std::move(list);
    co_return doneAnswer(request, text.isEmpty() ? QStringLiteral("No services.") : text, json);
}

// The nickname must match exactly, including case, and the first of several equal ones wins. The
// result is a copy, so it may outlive the list.
std::optional<models::DrevikTenantAccess> serviceCalled(
    const std::vector<models::DrevikTenantAccess>& services, const QString& name) {
    const std::string wanted = name.toStdString();
    const auto found =
        std::find_if(services.begin(), services.end(),
                     [&wanted](const auto& service) { return service.nickname == wanted; });
    return found == services.end() ? std::nullopt : std::optional(*found);
}

CtlAnswer unknownServiceAnswer(const QString& name) {
    return failedAnswer(QStringLiteral("No service is called '%1'.").arg(name));
}

QCoro::Task<std::optional<models::DrevikTenantAccess>> ServiceCommands::serviceNamed(
    const CtlRequest& request) {
    co_return serviceCalled(co_await rpc_.getUserInvisibleServices(),
                            request.arguments.constFirst());
}

QCoro::Task<CtlAnswer> ServiceCommands::connectService(const CtlRequest& request) {
    const std::optional<models::DrevikTenantAccess> found = co_await serviceNamed(request);
    if (!found) {
        co_return unknownServiceAnswer(request.arguments.constFirst());
    }
    const models::DrevikTenantAccess service = *found;
    // Compared by id and not by nickname, since the id is what the route list is searched for.
    if (const auto running = serviceRouteId(co_await rpc_.getAllRoutes(), service.id)) {
        co_return co_await followStart(request, *running, QStringLiteral("The service's route"));
    }
    co_await rpc_.saveApplicationMode(models::ApplicationMode::invisibleServices);
    // Nothing is stored after this start; `disconnectService` finds the route again through the
    // service id in the route list.
    const link::RouteStartResponse answer = co_await rpc_.startTunnelRoute(service);
    co_return co_await followStart(request, answer.routeId, QStringLiteral("The service's route"));
}

QCoro::Task<CtlAnswer> ServiceCommands::disconnectService(const CtlRequest& request) {
    const std::optional<models::DrevikTenantAccess> found = co_await serviceNamed(request);
    if (!found) {
        co_return unknownServiceAnswer(request.arguments.constFirst());
    }
    const std::string serviceId = found->id;
    // With no running route no stop is sent, and the answer is the same.
    if (const auto running = serviceRouteId(co_await rpc_.getAllRoutes(), serviceId)) {
        co_await rpc_.stopRoute(*running);
    }
    co_return doneAnswer(request, QStringLiteral("The service's route was asked to stop."),
                         schemaObject());
}

}  // namespace drevik::ctl
