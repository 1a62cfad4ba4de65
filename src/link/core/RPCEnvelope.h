#pragma once

#include "link/core/LinkError.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace drevik::link {

using Json = nlohmann::ordered_json;

enum class RPCContentType { procedure, event };
enum class RPCErrorClass { platform, sdk, generic };

std::string_view toString(RPCContentType type);
std::string_view toString(RPCErrorClass errorClass);
std::optional<RPCErrorClass> rpcErrorClassFromName(std::string_view name);

// A line that cannot be read as an envelope.
class EnvelopeDecodeError : public LinkError {
public:
    explicit EnvelopeDecodeError(const std::string& message)
        : LinkError(LinkErrorKind::decode, message) {}
};

// The request envelope; written with exactly the keys reqId, type, procedure, data, in that order.
struct RPCRequestWrapper {
    std::string reqId;
    RPCContentType type = RPCContentType::procedure;
    std::string procedure;
    Json data = Json::object();

    Json toJson() const;
    // Compact JSON: one message is one line.
    std::string toLine() const;
};

// An answer or event envelope.
struct RPCResponseWrapper {
    std::string reqId;
    RPCContentType type = RPCContentType::procedure;
    Json data;  // null when absent
    std::optional<RPCErrorClass> errorClass;

    static RPCResponseWrapper fromJson(Json json);
    // Throws EnvelopeDecodeError for a line that is no JSON object, lacks a string "reqId", or
    // carries a "type" or "errorClass" outside their tables.
    static RPCResponseWrapper fromLine(std::string_view line);
};

// A new random version-4 UUID in its 36-character text form.
std::string newRequestId();

}  // namespace drevik::link
