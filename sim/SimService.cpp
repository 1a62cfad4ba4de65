#include "sim/SimService.h"

#include "runtime/log/Logger.h"

namespace drevik::sim {

SimService::SimService(SimOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), endpoints_(options_.rpcPath) {
    connect(&endpoints_, &SimEndpoints::lineReceived, this, &SimService::handleLine);
    connect(&endpoints_, &SimEndpoints::clientConnected, this,
            [] { log::logger().info("drevikd-sim: client connected"); });
    connect(&endpoints_, &SimEndpoints::clientDisconnected, this,
            [] { log::logger().info("drevikd-sim: client disconnected"); });
    registerBuiltins();
}

bool SimService::start(QString& reason) { return endpoints_.listen(reason); }

void SimService::registerBuiltins() {
    router_.addSync("get_service_info", [this](const Json&) {
        Json info = Json::object();
        info["preBootError"] = nullptr;
        info["ciCommitSHA"] = options_.buildId.toStdString();
        return SimReply::success(std::move(info));
    });
}

void SimService::pushEvent(const Json& body) {
    link::RPCRequestWrapper envelope;
    Json json = Json::object();
    json["reqId"] = link::newRequestId();
    json["type"] = "event";
    json["data"] = body;
    json["errorClass"] = nullptr;
    endpoints_.sendLine(json.dump());
}

void SimService::handleLine(const std::string& line) {
    const Json request = Json::parse(line, nullptr, false);
    if (!request.is_object() || !request.contains("reqId") || !request["reqId"].is_string()) {
        log::logger().warning("drevikd-sim: dropping a line that is no request: " +
                              line.substr(0, 200));
        return;
    }
    const std::string reqId = request["reqId"].get<std::string>();
    const auto procedure = request.find("procedure");
    const auto answer = [this, reqId](SimReply reply) {
        Json envelope = Json::object();
        envelope["reqId"] = reqId;
        envelope["type"] = "procedure";
        envelope["data"] = std::move(reply.data);
        envelope["errorClass"] =
            reply.errorClass ? Json(*reply.errorClass) : Json(nullptr);
        endpoints_.sendLine(envelope.dump(-1, ' ', false, Json::error_handler_t::replace));
    };
    if (procedure == request.end() || !procedure->is_string()) {
        answer(SimReply::generic("Request has no procedure name"));
        return;
    }
    const std::string name = procedure->get<std::string>();
    log::logger().debug("drevikd-sim: " + name);
    const auto data = request.find("data");
    router_.dispatch(name, data == request.end() ? Json::object() : *data, answer);
}

}  // namespace drevik::sim
