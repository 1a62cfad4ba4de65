#pragma once

#include <atomic>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "link/core/LinkError.h"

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

// How deeply a body may nest its objects and lists. Real bodies are a few levels deep; anything
// deeper is refused before it is copied or walked.
inline constexpr std::size_t kMaxBodyDepth = 256;

// An answer or event envelope.
struct RPCResponseWrapper {
    std::string reqId;
    RPCContentType type = RPCContentType::procedure;
    Json data;  // null when absent
    std::optional<RPCErrorClass> errorClass;
    // The body nested deeper than kMaxBodyDepth: `data` lacks those parts and must not be used.
    // The envelope itself still reads, so a caller waiting for this answer learns of it.
    bool nestedTooDeeply = false;

    static RPCResponseWrapper fromJson(Json json);
    // Throws EnvelopeDecodeError for a line that is no JSON object, lacks a string "reqId", or
    // carries a "type" or "errorClass" outside their tables. `cancel`, once set, abandons the
    // parse with an EnvelopeDecodeError.
    static RPCResponseWrapper fromLine(std::string_view line,
                                       const std::atomic<bool>* cancel = nullptr);
};

// A new random version-4 UUID in its 36-character text form.
std::string newRequestId();

}  // namespace drevik::link
