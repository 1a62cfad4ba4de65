/*
 * Turns client requests and stored settings into route requests and hands them to the route
 * engine. A start from the client is checked, tested for a session, given the stored connection
 * settings and passed to startRoute, which also serves the starts made with the service. Those
 * take their retry settings from a stored pair per kind of route instead, and write the started
 * route back into its rule or service record. The remaining handlers look routes up by id, or walk
 * through them, to list, stop, restart or forget them.
 */
#include "sim/procedures/RouteProcedures.h"

#include <string>
#include <string_view>

#include "runtime/log/Logger.h"
#include "sim/RequestBody.h"
#include "sim/account/PlatformSession.h"
#include "sim/catalogue/OrganisationServices.h"
#include "sim/logs/ActionRecorder.h"
#include "sim/procedures/GatewayProcedures.h"
#include "sim/routes/RouteConstraintShape.h"
#include "sim/routes/RouteEngine.h"
#include "sim/state/StateStore.h"

namespace drevik::sim {

namespace {
SimReply noRoute(int id) {
    return SimReply::generic("No route with id " + std::to_string(id));
}

// The organisation's own record of a service the client names by its raw record; an error
// answer when the user may not reach it or it is offline.
std::optional<SimReply> checkService(const SimContext& context, const Json& raw,
                                     const Json*& known) {
    // A record without a text "_id" is a malformed request and throws, while an unknown or offline
    // service is an ordinary answer returned to the caller.
    if (!raw.is_object() || !raw.contains("_id") || !(*raw.find("_id")).is_string()) {
        throw BadRequest("the service record has no \"_id\"");
    }
    // The pointer given to the caller is the catalogue's own record, so the name and status used
    // from here on are not the ones the client sent. It is null when the service is unknown.
    known = context.services.byId((*raw.find("_id")).get<std::string>());
    if (known == nullptr) {
        return SimReply::platform("ERR_USER_NOT_PERMITTED",
                                  "This service is not published to your organisation");
    }
    // A status without an "active" flag counts as offline.
    if (!(*known)["status"].value("active", false)) {
        return SimReply::sdk(SdkCode::connectivity_error,
                             "The service " + (*known).value("nickname", "") + " is offline");
    }
    return std::nullopt;
}
}  // namespace

SimReply startRoute(SimContext& context, RouteRequest request, std::optional<int>* id) {
    // The request is moved into the engine on the next line, so this copy is what the log line and
    // the recorder use when the start fails.
    const RouteRequest asked = request;
    const auto started = context.routes.start(std::move(request));
    // Written on failure too, as an empty optional, so a caller can tell from it whether a route
    // was made without reading the answer.
    if (id != nullptr) {
        *id = started;
    }
    if (!started) {
        log::logger().info("drevikd-sim: no nodes satisfy the constraint of a " + asked.origin +
                           " route");
        const std::string message = "There are not enough nodes to make a route.";
        context.recorder.startFailed(asked, message);
        return SimReply::platform("ERR_NOT_ENOUGH_NODES", message);
    }
    Json answer = Json::object();
    answer["routeId"] = *started;
    return SimReply::success(std::move(answer));
}

// Without a stored pair the request keeps the flags it came with. With a stored "access" pair of
// autoRetry true and no killSwitch, the request leaves with autoReconnect true and killSwitch
// false.
RouteRequest withAutoRetryPair(const SimContext& context, RouteRequest request, const char* pair) {
    const Json& all = context.state.service("autoRetry");
    if (all.is_object() && all.contains(pair)) {
        const Json& stored = *all.find(pair);
        request.autoReconnect = stored.value("autoRetry", false);
        request.killSwitch = stored.value("killSwitch", false);
    }
    return request;
}

// Overwrites both flags in every case, with false for a setting that is not stored. The settings
// are read at each start, so a change applies to routes started later and this code leaves running
// ones as they are.
RouteRequest RouteProcedures::withConnectionSettings(RouteRequest request) const {
    const Json& settings = context_.state.service("connectionSettings");
    request.autoReconnect = settings.value("autoReconnect", false);
    request.killSwitch = settings.value("killSwitch", false);
    return request;
}

void RouteProcedures::registerIn(ProcedureRouter& router) {
    router.addSync("get_all_routes", [this](const Json&) {
        Json routes = Json::array();
        for (const SimRoute* route : context_.routes.routes()) {
            routes.push_back(context_.routes.toJson(*route));
        }
        Json answer = Json::object();
        answer["routes"] = std::move(routes);
        return SimReply::success(std::move(answer));
    });
    router.addSync("get_route", [this](const Json& request) {
        const SimRoute* route = context_.routes.find(RequestBody(request).routeId("routeId"));
        Json answer = Json::object();
        // An unknown id is a success with a null route here, unlike the stop, restart and
        // reconnect-status requests, which answer with an error.
        answer["route"] = route ? context_.routes.toJson(*route) : Json(nullptr);
        return SimReply::success(std::move(answer));
    });
    router.addSync("do_route_start", [this](const Json& request) { return start(request); });
    router.addSync("do_set_user_route_from_config",
                   [this](const Json& request) { return startFromRule(request); });
    router.addSync("do_route_stop", [this](const Json& request) {
        const int id = RequestBody(request).routeId("routeId");
        if (context_.routes.find(id) == nullptr) {
            return noRoute(id);
        }
        // A route the engine knows but does not stop is logged, and the client still gets the
        // empty success answer, so stopping the same known route twice is no error for it.
        if (!context_.routes.stop(id)) {
            log::logger().warning("drevikd-sim: stop of unknown route " + std::to_string(id) +
                                  "; it is not running");
        }
        return SimReply::nothing();
    });
    // Both restart procedures read the id from "routeID", while the get and stop requests spell it
    // "routeId". The last argument ties each procedure to one kind of route.
    router.addSync("restart_route",
                   [this](const Json& request) { return restart(request, "routeID", "privacy"); });
    router.addSync("restart_service_route",
                   [this](const Json& request) { return restart(request, "routeID", "tunnel"); });
    router.addSync("clear_inactive_routes", [this](const Json&) {
        const int forgotten = context_.routes.clearInactive();
        log::logger().debug("drevikd-sim: forgot " + std::to_string(forgotten) +
                            " inactive routes");
        return SimReply::nothing();
    });
    router.addSync("stop_vpn_tunnel", [this](const Json&) {
        for (const SimRoute* route : context_.routes.routes()) {
            // Privacy routes are passed over and keep their state.
            if (route->request.mode == "tunnel") {
                context_.routes.stop(route->id);
            }
        }
        return SimReply::nothing();
    });
    router.addSync("clear_tunnel_route_constraint", [this](const Json&) {
        // All the services are cleared within one change of the stored state, and their other
        // settings stay. A null constraint has the same meaning in a client's tunnel start, where
        // it is treated like a missing one.
        const bool stored = context_.state.change([](Json& document) {
            for (auto& [key, settings] : document["service"]["serviceConstraints"].items()) {
                if (settings.is_object()) {
                    settings["tunnelRouteConstraint"] = nullptr;
                }
            }
        });
        return stored ? SimReply::nothing() : stateNotStored();
    });
    router.addSync("get_auto_reconnect_status", [this](const Json& request) {
        const int id = RequestBody(request).routeId("routeId");
        const SimRoute* route = context_.routes.find(id);
        if (route == nullptr) {
            return noRoute(id);
        }
        return SimReply::success(context_.routes.reconnectStatus(*route));
    });
}

// Builds the route from the body first, then checks the session, adds the connection settings and
// starts it. A malformed body therefore throws before the session is looked at, and no route
// exists until each check has passed.
SimReply RouteProcedures::start(const Json& request) {
    const RequestBody body(request);
    const std::string mode = body.text("mode");
    RouteRequest route;
    if (mode == "privacy") {
        const Json& constraint = body.object("routeConstraint");
        RouteConstraintShape::check(constraint, "routeConstraint");
        route.mode = "privacy";
        route.constraint = RouteConstraintShape::positions(constraint);
        // The origin chosen here is what the end of this method tests to decide whether the
        // gateway must be told of the new route.
        route.origin = gatewayTakesNextRoute(context_) ? kGatewayOrigin : "access";
    } else if (mode == "tunnel") {
        route.mode = "tunnel";
        const Json* service = nullptr;
        // When a body holds both forms, "serviceConstraints" wins and "service" is not read. The
        // plain "service" form carries no tunnel constraint, so such a route starts with the
        // request's default one.
        if (const Json* settings = body.optionalObject("serviceConstraints")) {
            const auto raw = settings->find("drevikServices");
            if (raw == settings->end()) {
                throw BadRequest("\"serviceConstraints.drevikServices\" is missing");
            }
            if (auto refused = checkService(context_, *raw, service)) {
                return *refused;
            }
            const auto tunnel = settings->find("tunnelRouteConstraint");
            // A missing or null constraint is accepted and leaves the default in place. Anything
            // else must pass the shape check before its positions are taken.
            if (tunnel != settings->end() && !tunnel->is_null()) {
                RouteConstraintShape::check(*tunnel, "serviceConstraints.tunnelRouteConstraint");
                route.constraint = RouteConstraintShape::positions(*tunnel);
            }
        } else if (const Json* raw = body.optionalObject("service")) {
            if (auto refused = checkService(context_, *raw, service)) {
                return *refused;
            }
        } else {
            throw BadRequest("a tunnel start needs \"serviceConstraints\" or \"service\"");
        }
        // Copies the catalogue's record into the request. Both branches that reach this line have
        // been through checkService without a refusal, so the pointer is not null.
        route.service = *service;
        route.origin = "service:" + service->value("_id", "");
    } else {
        throw BadRequest("\"mode\" must be privacy or tunnel, not " + mode);
    }
    if (auto refused = requireSession(context_)) {
        return *refused;
    }
    route = withConnectionSettings(std::move(route));
    // Copied after the connection settings are applied, because the gateway takes over the
    // reconnection settings its route started with. The original is moved away below.
    const RouteRequest asked = route;
    std::optional<int> id;
    SimReply answer = startRoute(context_, std::move(route), &id);
    // Both conditions matter: a failed start leaves the id empty, and then the gateway has no
    // route to record.
    if (id && asked.origin == kGatewayOrigin) {
        gatewayRouteStarted(context_, asked, *id);
    }
    return answer;
}

// Starts a privacy route from a platform rule sent by the client. The rule may leave out its
// constraint, and the checks run in the same order as in start(): body, session, connection
// settings, engine.
SimReply RouteProcedures::startFromRule(const Json& request) {
    const Json& rule = RequestBody(request).object("multiRouteConstraints");
    const RequestBody fields(rule);
    // The result is dropped on purpose: the filters play no part in the route that is started.
    fields.list("destinationFilters");
    RouteRequest route;
    route.mode = "privacy";
    if (const Json* constraint = fields.optionalObject("drevikRouteConstraint")) {
        RouteConstraintShape::check(*constraint, "multiRouteConstraints.drevikRouteConstraint");
        route.constraint = RouteConstraintShape::positions(*constraint);
    }
    // A rule with Id 7 gives the origin "platform:7"; one without an Id is taken as rule 1 and
    // gives "platform:1".
    route.origin = "platform:" + std::to_string(fields.has("Id") ? fields.integer("Id") : 1);
    if (auto refused = requireSession(context_)) {
        return *refused;
    }
    return startRoute(context_, withConnectionSettings(std::move(route)));
}

// Checks the id, then the kind of route, then the session, and calls the engine last, so a refusal
// at an earlier step leaves the route untouched.
SimReply RouteProcedures::restart(const Json& request, const char* key, std::string_view mode) {
    const int id = RequestBody(request).routeId(key);
    const SimRoute* route = context_.routes.find(id);
    if (route == nullptr) {
        return noRoute(id);
    }
    // A tunnel route's id sent to restart_route stops here with an answer that names both kinds.
    if (route->request.mode != mode) {
        return SimReply::generic("Route " + std::to_string(id) + " is a " + route->request.mode +
                                 " route, not a " + std::string(mode) + " route");
    }
    if (auto refused = requireSession(context_)) {
        return *refused;
    }
    // Not having enough nodes is the one result turned into an error; other results go on to the
    // recorder and an empty success.
    if (context_.routes.restart(id) == RouteEngine::Restart::notEnoughNodes) {
        return SimReply::platform("ERR_NOT_ENOUGH_NODES",
                                  "There are not enough nodes to make a route.");
    }
    // The change is reported after this answer, so the log learns first that it is a refresh.
    context_.recorder.refreshing(id);
    return SimReply::nothing();
}

// Starts the access route first, then the platform rules, the services and lastly the gateway.
// Each start stands alone: one that fails is logged by startRoute, and the next is still tried.
void RouteProcedures::startOnBoot() {
    if (!context_.session.identity()) {
        log::logger().info("drevikd-sim: nobody is signed in; no route starts with the service");
        return;
    }
    const Json& access = context_.state.service("accessRouteConstraint");
    // This setting is spelled "start_on_boot", while platform rules and services use
    // "startOnBoot".
    if (access.is_object() && access.value("start_on_boot", false)) {
        RouteRequest route;
        route.constraint = RouteConstraintShape::positions(access);
        route.origin = "access";
        log::logger().info("drevikd-sim: starting the access route with the service");
        // The answer is dropped because no client is waiting for it, and no route is written back
        // for the access constraint.
        startRoute(context_, withAutoRetryPair(context_, std::move(route), "access"));
    }

    // Starts one stored route and, if it got an id, saves its JSON in the record that asked for
    // it. The section and key locate the record, while the pair names the retry settings to use.
    const auto startStored = [this](const char* section, const std::string& key,
                                    const char* routeKey, RouteRequest route, const char* pair) {
        std::optional<int> id;
        startRoute(context_, withAutoRetryPair(context_, std::move(route), pair), &id);
        if (!id) {
            return;
        }
        const SimRoute* started = context_.routes.find(*id);
        // Taken as a value before the state changes, so the stored record holds the route as it
        // was just after its start and does not follow it later.
        const Json snapshot = context_.routes.toJson(*started);
        context_.state.change([&](Json& document) {
            Json& stored =
                key.empty() ? document["service"][section] : document["service"][section][key];
            // A record that is not an object is left alone, since a field cannot be set on it.
            if (stored.is_object()) {
                stored[routeKey] = snapshot;
            }
        });
    };

    // A copy, not a reference: startStored writes to this same section while the loop runs, and
    // the loop must walk something that stays unchanged.
    const Json rules = context_.state.service("platformRules");
    for (const auto& [key, rule] : rules.items()) {
        if (!rule.is_object() || !rule.value("startOnBoot", false)) {
            continue;
        }
        RouteRequest route;
        // A rule without a constraint is read as an empty object, so it still starts.
        route.constraint =
            RouteConstraintShape::positions(rule.value("drevikRouteConstraint", Json::object()));
        route.origin = "platform:" + key;
        log::logger().info("drevikd-sim: starting platform rule " + key + " with the service");
        startStored("platformRules", key, "Route", std::move(route), "platform");
    }

    // Copied for the same reason as the platform rules above.
    const Json services = context_.state.service("serviceConstraints");
    for (const auto& [key, settings] : services.items()) {
        if (!settings.is_object() || !settings.value("startOnBoot", false)) {
            continue;
        }
        // The service is looked up afresh in the catalogue by its key. One that has gone or is not
        // active is skipped with a log line, and the loop goes on to the others.
        const Json* service = context_.services.byId(key);
        if (service == nullptr || !(*service)["status"].value("active", false)) {
            log::logger().info("drevikd-sim: service " + key + " cannot start with the service");
            continue;
        }
        RouteRequest route;
        route.mode = "tunnel";
        route.service = *service;
        route.constraint = RouteConstraintShape::positions(
            settings.value("tunnelRouteConstraint", Json::object()));
        route.origin = "service:" + key;
        log::logger().info("drevikd-sim: starting the route to service " + key +
                           " with the service");
        // The retry pair is named "services", in the plural, though the origin above begins with
        // "service:".
        startStored("serviceConstraints", key, "Route", std::move(route), "services");
    }

    startGatewayOnBoot(context_);
}

}  // namespace drevik::sim
