/*
 * Switches the gateway on and off and ties routes to it. Both start requests end in switchOn, one
 * with the sources it was sent and the other with those of the stored record. When a route starts
 * for the gateway, gatewayRouteStarted binds it and saves its reconnection settings, and
 * startGatewayOnBoot later reads them back to start a route of its own. Stopping the gateway also
 * stops the routes that originate from it.
 */
#include "sim/procedures/GatewayProcedures.h"

#include "runtime/log/Logger.h"
#include "sim/RequestBody.h"
#include "sim/gateway/DataSources.h"
#include "sim/gateway/GatewaySwitch.h"
#include "sim/procedures/RouteProcedures.h"
#include "sim/routes/RouteConstraintShape.h"
#include "sim/routes/RouteEngine.h"
#include "sim/state/StateStore.h"

namespace drevik::sim {

namespace {

// Where the gateway's own reconnection settings are kept: those its last route started with.
constexpr const char* kGatewaySettings = "gatewaySettings";

// A route that is pending stop already counts as not running, so it is not stopped twice and does
// not keep the gateway from taking another route.
bool running(const SimRoute* route) {
    return route != nullptr && route->status != models::UserRouteStatus::ROUTE_INACTIVE &&
           route->status != models::UserRouteStatus::PENDING_STOP;
}

// The data sources the stored record names: its interface, then the router's traffic.
std::vector<std::string> storedDataSources(const Json& stored) {
    // A record with source "a" and router traffic enabled gives "a" and then the local capture. A
    // record with neither gives an empty list, which switchOn accepts.
    std::vector<std::string> sources;
    if (!stored.is_object()) {
        return sources;
    }
    const std::string source = stored.value("dataSource", "");
    if (!source.empty()) {
        sources.push_back(source);
    }
    if (stored.value("isRoutertrafficEnabled", false)) {
        sources.emplace_back(DataSources::kLocalCapture);
    }
    return sources;
}

}  // namespace

void GatewayProcedures::registerIn(ProcedureRouter& router) {
    router.addSync("get_data_source", [this](const Json&) {
        Json answer = Json::object();
        answer["list"] = DataSources::list(context_.options.dataSources);
        return SimReply::success(std::move(answer));
    });
    router.addSync("do_brelloc_mode_start_with_dataSources", [this](const Json& request) {
        const RequestBody body(request);
        const Json& list = body.list("datasources");
        const std::int64_t count = body.integer("dataSourceCount");
        // The count must match exactly: 2 with three sources is rejected before anything is
        // switched on.
        if (count != static_cast<std::int64_t>(list.size())) {
            throw BadRequest("\"dataSourceCount\" is not the number of \"datasources\"");
        }
        std::vector<std::string> sources;
        for (const Json& source : list) {
            if (!source.is_string()) {
                throw BadRequest("\"datasources\" must hold text");
            }
            sources.push_back(source.get<std::string>());
        }
        return switchOn(std::move(sources));
    });
    router.addSync("do_brelloc_mode_start", [this](const Json&) {
        return switchOn(storedDataSources(context_.state.service("brellocConstraint")));
    });
    router.addSync("do_brelloc_mode_stop", [this](const Json&) {
        // A gateway that is off carries nothing: a route still running for it stops too.
        for (const SimRoute* route : context_.routes.routes()) {
            if (route->request.origin == kGatewayOrigin && running(route)) {
                context_.routes.stop(route->id);
            }
        }
        // Read before switchOff, because the answer tells the state the request found. Routes are
        // stopped above even when this is false.
        const bool wasOn = context_.gateway.on();
        if (wasOn) {
            log::logger().info("drevikd-sim: gateway switched off");
        }
        context_.gateway.switchOff();
        // Whether a gateway was running to stop.
        Json answer = Json::object();
        answer["brellocStopResponse"] = wasOn;
        return SimReply::success(std::move(answer));
    });
}

// The checks run from the request outwards: source names, then the session, then a failure that
// was asked for. The gateway is changed only after all of them pass.
SimReply GatewayProcedures::switchOn(std::vector<std::string> dataSources) {
    for (const std::string& source : dataSources) {
        if (!DataSources::known(source, context_.options.dataSources)) {
            return SimReply::sdk(SdkCode::os_error, "Unknown data source: " + source);
        }
    }
    if (auto refused = requireSession(context_)) {
        return *refused;
    }
    // Asked last, so a request refused for its sources or its session leaves a pending failure for
    // the next one.
    if (context_.gateway.takeFailure()) {
        log::logger().info("drevikd-sim: the gateway fails to switch on, as asked");
        return SimReply::sdk(SdkCode::os_error, "The gateway could not capture its data sources");
    }
    // The size has to be read before the move below, which gives the list away.
    log::logger().info("drevikd-sim: gateway switched on with " +
                       std::to_string(dataSources.size()) + " data sources");
    context_.gateway.switchOn(std::move(dataSources));
    Json answer = Json::object();
    answer["startResponse"] = true;
    return SimReply::success(std::move(answer));
}

// True when the gateway is on, the application is in its mode, and it carries no running route. A
// carried id whose route is no longer found counts as free too, since running accepts null.
bool gatewayTakesNextRoute(const SimContext& context) {
    if (!context.gateway.on() || context.state.service("applicationMode") != "brelloc") {
        return false;
    }
    const auto& carried = context.gateway.routeId();
    return !carried || !running(context.routes.find(*carried));
}

void gatewayRouteStarted(SimContext& context, const RouteRequest& request, int id) {
    context.gateway.carry(id);
    Json settings = Json::object();
    settings["autoReconnect"] = request.autoReconnect;
    settings["killSwitch"] = request.killSwitch;
    // Kept apart from the brellocConstraint record, for startGatewayOnBoot to reuse at a later
    // start.
    context.state.setService(kGatewaySettings, settings);
    log::logger().info("drevikd-sim: gateway route " + std::to_string(id) + " serves " +
                       std::to_string(context.gateway.dataSources().size()) + " data sources");
}

// Does nothing unless the stored record asks for startOnBoot. Otherwise it switches the gateway
// on, starts a route from the stored constraint, and writes that route back into the record.
void startGatewayOnBoot(SimContext& context) {
    const Json stored = context.state.service("brellocConstraint");
    if (!stored.is_object() || !stored.value("startOnBoot", false)) {
        return;
    }
    log::logger().info("drevikd-sim: starting the gateway with the service");
    // Goes to the gateway directly and not through GatewayProcedures::switchOn, so the checks made
    // there do not apply at boot.
    context.gateway.switchOn(storedDataSources(stored));
    RouteRequest route;
    route.constraint =
        RouteConstraintShape::positions(stored.value("drevikRouteConstraint", Json::object()));
    route.origin = kGatewayOrigin;
    const Json& settings = context.state.service(kGatewaySettings);
    // Without saved settings, as before the first gateway route, the request keeps its default
    // flags.
    if (settings.is_object()) {
        route.autoReconnect = settings.value("autoReconnect", false);
        route.killSwitch = settings.value("killSwitch", false);
    }
    // Copied because startRoute takes the request by move, while gatewayRouteStarted still needs
    // its flags afterwards.
    const RouteRequest asked = route;
    std::optional<int> id;
    startRoute(context, std::move(route), &id);
    // The id is the sign that a route exists. Without one the gateway stays on with nothing
    // carried, and gatewayTakesNextRoute can offer it a later route.
    if (!id) {
        return;
    }
    gatewayRouteStarted(context, asked, *id);
    // Taken before the state change, so the change itself only writes. The record is looked up
    // afresh inside it and left alone if it is not an object.
    const Json snapshot = context.routes.toJson(*context.routes.find(*id));
    context.state.change([&](Json& document) {
        Json& record = document["service"]["brellocConstraint"];
        if (record.is_object()) {
            record["drevikRoute"] = snapshot;
        }
    });
}

}  // namespace drevik::sim
