/*
 * Converts a sign-on session between JSON and three strings, and prints it through the same JSON.
 */
#include "models/SSOSession.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

SSOSession SSOSession::fromJson(const Json& json) {
    const JsonFields fields(json, "SSOSession");
    // The values fill the members in declaration order; all three are strings, so a swapped pair
    // would still compile.
    return {fields.requiredString("ssoSessionId"), fields.requiredString("type"),
            fields.requiredString("redirectUri")};
}

Json SSOSession::toJson() const {
    Json json = Json::object();
    json["ssoSessionId"] = ssoSessionId;
    json["type"] = type;
    json["redirectUri"] = redirectUri;
    return json;
}

std::string SSOSession::toString() const {
    return mapText(toJson());
}

}  // namespace drevik::models
