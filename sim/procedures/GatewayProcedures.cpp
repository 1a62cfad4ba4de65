#include "sim/procedures/GatewayProcedures.h"

#include "runtime/log/Logger.h"
#include "sim/RequestBody.h"
#include "sim/gateway/DataSources.h"
#include "sim/procedures/RouteProcedures.h"
#include "sim/routes/RouteConstraintShape.h"
#include "sim/routes/RouteEngine.h"
#include "sim/state/StateStore.h"

namespace drevik::sim {

namespace {
constexpr const char* kOrigin = "gateway";
}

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
        return startGateway(sources);
    });
    router.addSync("do_brelloc_mode_start", [this](const Json&) {
        const Json& stored = context_.state.service("brellocConstraint");
        const std::string source = stored.is_object() ? stored.value("dataSource", "") : "";
        return startGateway(source.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{source});
    });
    router.addSync("do_brelloc_mode_stop", [this](const Json&) {
        for (const SimRoute* route : context_.routes.routes()) {
            if (route->request.origin == kOrigin) {
                context_.routes.stop(route->id);
            }
        }
        Json answer = Json::object();
        answer["brellocStopResponse"] = true;
        return SimReply::success(std::move(answer));
    });
}

bool GatewayProcedures::gatewayRunning() const {
    for (const SimRoute* route : context_.routes.routes()) {
        if (route->request.origin == kOrigin &&
            route->status != models::UserRouteStatus::ROUTE_INACTIVE &&
            route->status != models::UserRouteStatus::PENDING_STOP) {
            return true;
        }
    }
    return false;
}

SimReply GatewayProcedures::startGateway(const std::vector<std::string>& dataSources) {
    for (const std::string& source : dataSources) {
        if (!DataSources::known(source, context_.options.dataSources)) {
            return SimReply::sdk(SdkCode::os_error, "Unknown data source: " + source);
        }
    }
    if (auto refused = requireSession(context_)) {
        return *refused;
    }
    Json answer = Json::object();
    answer["startResponse"] = true;
    if (gatewayRunning()) {
        return SimReply::success(std::move(answer));
    }
    const Json& stored = context_.state.service("brellocConstraint");
    RouteRequest route;
    route.constraint = RouteConstraintShape::positions(
        stored.is_object() ? stored.value("drevikRouteConstraint", Json::object())
                           : Json::object());
    route.origin = kOrigin;
    const Json& settings = context_.state.service("connectionSettings");
    route.autoReconnect = settings.value("autoReconnect", false);
    route.killSwitch = settings.value("killSwitch", false);
    std::optional<int> id;
    SimReply started = startRoute(context_, std::move(route), &id);
    if (!id) {
        return started;
    }
    log::logger().info("drevikd-sim: gateway route " + std::to_string(*id) + " serves " +
                       std::to_string(dataSources.size()) + " data sources");
    if (stored.is_object()) {
        const Json snapshot = context_.routes.toJson(*context_.routes.find(*id));
        context_.state.change([&](Json& document) {
            document["service"]["brellocConstraint"]["drevikRoute"] = snapshot;
        });
    }
    return SimReply::success(std::move(answer));
}

}  // namespace drevik::sim
