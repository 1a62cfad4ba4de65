/*
 * Builds the network layer exception from an error body and writes it back with the integer code.
 * Since an unlisted integer becomes no_error, toJson then writes 0 rather than the number
 * received.
 */
#include "link/api/DrevikSDKException.h"

#include <cstdint>

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::link {

using models::Json;

// The base copies message into the what() text before message_ takes it over.
DrevikSDKException::DrevikSDKException(DrevikSDKError code, std::string message)
    : LinkError(LinkErrorKind::sdk,
                "{code: " + std::string(link::toString(code)) + ", message: " + message + "}"),
      code_(code),
      message_(std::move(message)) {}

DrevikSDKException DrevikSDKException::fromJson(const Json& body) {
    const models::JsonFields fields(body, "DrevikSDKException");
    const Json* wireValue = fields.find("code");
    // An integer beyond the signed range is still an integer: it simply names no value.
    const bool huge = wireValue && wireValue->is_number_unsigned() &&
                      wireValue->get<std::uint64_t>() > std::uint64_t{INT64_MAX};
    // A huge value skips requiredInt64, which reads a signed number: 9223372036854775808 is one
    // above INT64_MAX and gives no_error directly.
    const DrevikSDKError code =
        huge ? DrevikSDKError::no_error : drevikSDKErrorFromCode(fields.requiredInt64("code"));
    const Json* message = fields.find("message");
    // The code's name is used only when find yields no message; the text itself is not tested for
    // being empty.
    return DrevikSDKException(
        code, message ? models::textForm(*message) : std::string(link::toString(code)));
}

Json DrevikSDKException::toJson() const {
    Json json = Json::object();
    json["code"] = wireCode(code_);
    json["message"] = message_;
    return json;
}

}  // namespace drevik::link
