/*
 * Turns the bodies of the mode and automatic-retry answers into records and back. Each decoder
 * reads its field first and moves the body into data_ last. The three automatic-retry answers
 * share one base constructor and one toJson, and differ in the record name they hand down.
 */
#include "link/api/ModeSettingResponses.h"

#include "link/api/JsonBuild.h"
#include "models/JsonFields.h"

namespace drevik::link {

using models::Json;
using models::JsonFields;
using models::JsonValue;

PGetApplicationModeResponse PGetApplicationModeResponse::fromJson(Json body) {
    const JsonFields fields(body, "PGetApplicationModeResponse");
    PGetApplicationModeResponse response;
    // Without a name the field keeps its initial invisibleAccess.
    if (const auto name = fields.optionalString("applicationMode")) {
        const auto mode = models::applicationModeFromName(*name);
        if (!mode) {
            // This call must not return: the line after the block dereferences mode, which is
            // empty here.
            fields.fail("applicationMode", "names no application mode: " + *name);
        }
        response.applicationMode = *mode;
    }
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetApplicationModeResponse::toJson() const {
    // Written from the field and not from data_, so an answer that came without a mode is written
    // with one.
    return keyValue("applicationMode", std::string(models::toString(applicationMode)));
}

// The parameters are decoded in the initializer list, while body is still whole; moving it into
// data_ first would leave nothing to decode.
PAutoRetryParamsResponse::PAutoRetryParamsResponse(Json body, const char* record)
    : autoRetryParams(models::AutoRetryParams::fromJson(
          JsonFields(body, record).requiredObject("autoRetryParams"))) {
    data_ = JsonValue(std::move(body));
}
Json PAutoRetryParamsResponse::toJson() const {
    return keyValue("autoRetryParams", autoRetryParams.toJson());
}

PGetAutoRetryParamsResponse PGetAutoRetryParamsResponse::fromJson(Json body) {
    return PGetAutoRetryParamsResponse(std::move(body), "PGetAutoRetryParamsResponse");
}

PGetAPServiceAutoRetryParamsResponse PGetAPServiceAutoRetryParamsResponse::fromJson(Json body) {
    return PGetAPServiceAutoRetryParamsResponse(std::move(body),
                                                "PGetAPServiceAutoRetryParamsResponse");
}

PGetInvAccessAutoRetryParamsResponse PGetInvAccessAutoRetryParamsResponse::fromJson(Json body) {
    return PGetInvAccessAutoRetryParamsResponse(std::move(body),
                                                "PGetInvAccessAutoRetryParamsResponse");
}

}  // namespace drevik::link
