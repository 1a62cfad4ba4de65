/*
 * Turns a generic service failure into an exception holding an error text and a stack text, and
 * writes both back as JSON.
 */
#include "link/api/DrevikServiceError.h"

#include <nlohmann/json.hpp>

#include "models/JsonText.h"

namespace drevik::link {

using models::Json;

// The what() text is built from both strings before they are moved into the members.
DrevikServiceError::DrevikServiceError(std::string error, std::string stack)
    : LinkError(LinkErrorKind::service, "{error: " + error + ", stack: " + stack + "}"),
      error_(std::move(error)),
      stack_(std::move(stack)) {}

DrevikServiceError DrevikServiceError::fromJson(const Json& body) {
    // A body that is not an object, a missing key and a null all lead to the fallback; other JSON
    // types are taken in their text form, so "error": 5 gives "5".
    const auto text = [&body](const char* key, const char* fallback) {
        if (body.is_object()) {
            const auto it = body.find(key);
            if (it != body.end() && !it->is_null()) {
                return models::textForm(*it);
            }
        }
        return std::string(fallback);
    };
    return DrevikServiceError(text("error", "Unknown error"), text("stack", "Unknown stack trace"));
}

Json DrevikServiceError::toJson() const {
    Json json = Json::object();
    json["error"] = error_;
    json["stack"] = stack_;
    return json;
}

}  // namespace drevik::link
