#pragma once

#include <optional>
#include <string>

#include "link/core/RPCEnvelope.h"

namespace drevik::sim {

using Json = drevik::link::Json;

// One answer to one request: a body and, for a failure, its error class.
struct SimReply {
    Json data;
    std::optional<std::string> errorClass;

    static SimReply success(Json data) { return {std::move(data), std::nullopt}; }
    // A failure inside the service: "error" and "stack".
    static SimReply generic(const std::string& error) {
        Json body = Json::object();
        body["error"] = error;
        body["stack"] = "";
        return {std::move(body), "generic"};
    }
    // The service's network layer failed: integer "code" and "message".
    static SimReply sdk(int code, const std::string& message) {
        Json body = Json::object();
        body["code"] = code;
        body["message"] = message;
        return {std::move(body), "sdk"};
    }
    // The platform refused: "platform_code" and "message".
    static SimReply platform(const std::string& code, const std::string& message) {
        Json body = Json::object();
        body["platform_code"] = code;
        body["message"] = message;
        return {std::move(body), "platform"};
    }
};

}  // namespace drevik::sim
