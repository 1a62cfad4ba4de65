/*
 * Turns requests into single lines of JSON and lines from the service back into checked envelopes.
 * An outgoing request gets its id from newRequestId and is written by toLine through toJson. An
 * incoming line is parsed under a depth limit by fromLine, and fromJson then checks the fields and
 * moves the body out. Input that breaks the format ends in an EnvelopeDecodeError, while a body
 * that is merely too deep still yields an envelope, with a flag set.
 */
#include "link/core/RPCEnvelope.h"

#include <cstdio>
#include <random>

#include "link/core/JsonDepthLimit.h"

namespace drevik::link {

std::string_view toString(RPCContentType type) {
    return type == RPCContentType::procedure ? "procedure" : "event";
}

std::string_view toString(RPCErrorClass errorClass) {
    switch (errorClass) {
        case RPCErrorClass::platform:
            return "platform";
        case RPCErrorClass::sdk:
            return "sdk";
        case RPCErrorClass::generic:
            return "generic";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "generic";
}

// The match is exact and case-sensitive: "SDK" gives nullopt, which fromJson turns into a decode
// error.
std::optional<RPCErrorClass> rpcErrorClassFromName(std::string_view name) {
    if (name == "platform")
        return RPCErrorClass::platform;
    if (name == "sdk")
        return RPCErrorClass::sdk;
    if (name == "generic")
        return RPCErrorClass::generic;
    return std::nullopt;
}

Json RPCRequestWrapper::toJson() const {
    Json json = Json::object();
    // The JSON type keeps insertion order, so the order of these assignments is the key order on
    // the wire.
    json["reqId"] = reqId;
    json["type"] = std::string(toString(type));
    json["procedure"] = procedure;
    json["data"] = data;
    return json;
}

std::string RPCRequestWrapper::toLine() const {
    // An indent of -1 writes no line breaks, and those inside strings are escaped, so the result
    // stays one line. The replace handler writes U+FFFD for invalid UTF-8, where the default
    // handler would throw.
    return toJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

RPCResponseWrapper RPCResponseWrapper::fromJson(Json json) {
    if (!json.is_object()) {
        throw EnvelopeDecodeError("envelope is not a JSON object");
    }
    RPCResponseWrapper envelope;
    const auto reqId = json.find("reqId");
    if (reqId == json.end() || !reqId->is_string()) {
        throw EnvelopeDecodeError("envelope has no string \"reqId\"");
    }
    envelope.reqId = reqId->get<std::string>();
    const auto type = json.find("type");
    if (type == json.end() || !type->is_string()) {
        throw EnvelopeDecodeError("envelope has no string \"type\"");
    }
    const auto& typeName = type->get_ref<const std::string&>();
    if (typeName == "procedure") {
        envelope.type = RPCContentType::procedure;
    } else if (typeName == "event") {
        envelope.type = RPCContentType::event;
    } else {
        throw EnvelopeDecodeError("envelope has unknown type \"" + typeName + "\"");
    }
    const auto errorClass = json.find("errorClass");
    // A null errorClass counts as absent; any other value must be a string from the table.
    if (errorClass != json.end() && !errorClass->is_null()) {
        if (!errorClass->is_string()) {
            throw EnvelopeDecodeError("envelope's \"errorClass\" is not a string");
        }
        envelope.errorClass = rpcErrorClassFromName(errorClass->get_ref<const std::string&>());
        if (!envelope.errorClass) {
            throw EnvelopeDecodeError("envelope has unknown errorClass \"" +
                                      errorClass->get<std::string>() + "\"");
        }
    }
    const auto data = json.find("data");
    if (data != json.end()) {
        // The body is moved, not copied, which is possible because the caller gave up its JSON by
        // value.
        envelope.data = std::move(*data);
    }
    return envelope;
}

RPCResponseWrapper RPCResponseWrapper::fromLine(std::string_view line,
                                                const std::atomic<bool>* cancel) {
    // The envelope is one level above its body.
    BoundedParseResult parsed = parseJsonBounded(line, kMaxBodyDepth + 1, cancel);
    // An abandoned parse is told apart first, so that it is not reported as a malformed line.
    if (parsed.cancelled) {
        throw EnvelopeDecodeError("reading the line was abandoned");
    }
    if (parsed.value.is_discarded()) {
        throw EnvelopeDecodeError("line is not JSON");
    }
    RPCResponseWrapper envelope = fromJson(std::move(parsed.value));
    envelope.nestedTooDeeply = parsed.nestedTooDeeply;
    return envelope;
}

std::string newRequestId() {
    // One generator per thread, seeded on first use, needs no lock.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    const std::uint64_t high = generator();
    const std::uint64_t low = generator();
    unsigned char bytes[16];
    for (int i = 0; i < 8; ++i) {
        // Takes the most significant byte first: i = 0 shifts by 56, i = 7 by 0.
        bytes[i] = static_cast<unsigned char>(high >> (56 - 8 * i));
        bytes[8 + i] = static_cast<unsigned char>(low >> (56 - 8 * i));
    }
    // Keeps the low four bits and sets the high four to the version: 0xAB becomes 0x4B. The next
    // line keeps six bits in the same way, so 0xFF becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return text;
}

}  // namespace drevik::link
