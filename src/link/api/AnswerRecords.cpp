// The small answer records of the catalogue.
#include "link/api/GeneralError.h"
#include "link/api/PlatformSigninResponse.h"
#include "link/api/RouteStartResponse.h"
#include "link/api/SSOGetTokenResponse.h"
#include "link/api/SecretMask.h"
#include "link/api/ServiceInfo.h"
#include "link/api/ServiceLog.h"
#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::link {

using models::Json;
using models::JsonFields;

ServiceInfo ServiceInfo::fromJson(const Json& json) {
    const JsonFields fields(json, "ServiceInfo");
    // A missing commit becomes an empty string, whereas a missing boot error stays unset, so
    // callers can tell "no error" from an error with empty text.
    return {fields.optionalString("preBootError"), fields.stringOr("ciCommitSHA", "")};
}

Json ServiceInfo::toJson() const {
    Json json = Json::object();
    json["preBootError"] = preBootError ? Json(*preBootError) : Json();
    json["ciCommitSHA"] = ciCommitSHA;
    return json;
}

// The caller supplies the record name, which takes the place of the fixed names the other decoders
// here give to JsonFields.
RouteStartResponse RouteStartResponse::fromJson(const Json& json, const char* record) {
    return {JsonFields(json, record).requiredInt("routeId")};
}

Json RouteStartResponse::toJson() const {
    Json json = Json::object();
    json["routeId"] = routeId;
    return json;
}

ServiceLog ServiceLog::fromJson(const Json& json) {
    const JsonFields fields(json, "ServiceLog");
    return {fields.requiredString("content"), fields.requiredString("platform")};
}

Json ServiceLog::toJson() const {
    Json json = Json::object();
    json["content"] = content;
    json["platform"] = platform;
    return json;
}

// Accepts two shapes, and "value" wins: {"value": "t", "mfaId": "m"} gives value "t" and leaves
// mfaId unset. A body with neither key is a GeneralError.
PlatformSigninResponse PlatformSigninResponse::fromJson(const Json& json) {
    const JsonFields fields(json, "PlatformSigninResponse");
    PlatformSigninResponse response;
    if (fields.has("value")) {
        response.value = fields.requiredString("value");
        return response;
    }
    if (!fields.has("mfaId")) {
        // Callers log this text, so what the body should not have carried stays masked.
        throw GeneralError("Invalid signin response JSON: " + maskedJsonText(json));
    }
    response.mfaId = fields.requiredString("mfaId");
    if (const Json* types = fields.optionalArray("mfaTypes")) {
        for (const Json& type : *types) {
            // Each entry goes through textForm instead of being required to be a string. Without
            // "mfaTypes" the list stays empty.
            response.mfaTypes.push_back(models::textForm(type));
        }
    }
    return response;
}

Json PlatformSigninResponse::toJson() const {
    Json json = Json::object();
    // Writes a fixed mask in place of the value, so the result can be logged but not decoded back
    // into a usable sign-in. Code that needs the value must read the member.
    json["value"] = value ? Json(kRedactedTokenText) : Json();
    json["mfaId"] = mfaId ? Json(*mfaId) : Json();
    json["mfaTypes"] = mfaTypes;
    return json;
}

SSOGetTokenResponse SSOGetTokenResponse::fromJson(const Json& json) {
    const JsonFields fields(json, "SSOGetTokenResponse");
    // Checked first because PlatformSigninResponse::fromJson throws on a body with neither key,
    // while here such a body is a valid answer without a sign-in result.
    if (!fields.has("value") && !fields.has("mfaId")) {
        return {};
    }
    return {PlatformSigninResponse::fromJson(json)};
}

Json SSOGetTokenResponse::toJson() const {
    // An empty record is written as {}, which fromJson reads back as an empty record.
    return signinResponse ? signinResponse->toJson() : Json::object();
}

}  // namespace drevik::link
