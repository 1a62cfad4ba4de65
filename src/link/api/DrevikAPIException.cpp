/*
 * Builds the platform exception from an error body and writes it back as JSON. Decoding settles
 * the code first, because a missing message is then derived from that code through the given
 * texts.
 */
#include "link/api/DrevikAPIException.h"

#include <nlohmann/json.hpp>

#include "models/JsonText.h"

namespace drevik::link {

using models::Json;

// The base is initialised before the members, so message is copied into the what() text before it
// is moved into message_.
DrevikAPIException::DrevikAPIException(DrevikAPIError code, std::string message)
    : LinkError(LinkErrorKind::platform, "{platform_code: " + std::string(link::toString(code)) +
                                             ", message: " + message + "}"),
      code_(code),
      message_(std::move(message)) {}

DrevikAPIException DrevikAPIException::fromJson(const Json& body, const ErrorTexts& texts) {
    const auto value = [&body](const char* key) -> const Json* {
        if (!body.is_object()) {
            return nullptr;
        }
        const auto it = body.find(key);
        return it == body.end() || it->is_null() ? nullptr : &*it;
    };
    std::string codeText;
    // A non-null "platform_code" wins even if it names no known code; "code" is then not
    // consulted.
    if (const Json* platformCode = value("platform_code")) {
        codeText = models::textForm(*platformCode);
    } else if (const Json* code = value("code"); code && code->is_string()) {
        codeText = code->get<std::string>();
    }
    const DrevikAPIError code =
        drevikAPIErrorFromName(codeText).value_or(DrevikAPIError::ERR_UNKNOWN);
    std::string message;
    if (const Json* text = value("message")) {
        message = models::textForm(*text);
    }
    // With the default texts, {"code": "ERR_NETWORK"} gives "Network error, please check your
    // internet connection."
    if (message.empty()) {
        message = humanReadableError(code, texts);
    }
    return DrevikAPIException(code, std::move(message));
}

Json DrevikAPIException::toJson() const {
    Json json = Json::object();
    json["platform_code"] = std::string(link::toString(code_));
    json["message"] = message_;
    return json;
}

}  // namespace drevik::link
