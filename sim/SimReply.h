#pragma once

#include <optional>
#include <string>

#include "link/core/RPCEnvelope.h"

namespace drevik::sim {

using Json = drevik::link::Json;

// The integer codes of the service's network layer that the simulation reports.
enum class SdkCode : int {
    internal_error = 1010,
    os_error = 1020,
    os_permission_error = 1021,
    io_error = 1030,
    connectivity_error = 1040,
    bad_response = 2010,
    platform_responded_error = 3030,
};

// One answer to one request: a body and, for a failure, its error class.
struct SimReply {
    Json data;
    std::optional<std::string> errorClass;

    static SimReply success(Json data) { return {std::move(data), std::nullopt}; }
    // A success whose answer carries nothing the client reads.
    static SimReply nothing() { return success(Json::object()); }
    // A failure inside the service: "error" and "stack".
    static SimReply generic(const std::string& error, const std::string& stack = "") {
        Json body = Json::object();
        body["error"] = error;
        body["stack"] = stack;
        return {std::move(body), "generic"};
    }
    // The service's network layer failed: integer "code" and "message".
    static SimReply sdk(SdkCode code, const std::string& message) {
        Json body = Json::object();
        body["code"] = static_cast<int>(code);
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
    bool failed() const { return errorClass.has_value(); }
};

}  // namespace drevik::sim
