/*
 * Writes the bodies of the account requests that carry fields. The keys are the wire names and can
 * differ from the members: code goes out as "mfaResponse" and sessionId as "sessionID", so
 * renaming a member must leave its key alone.
 */
#include "link/api/AccountRequests.h"

#include <nlohmann/json.hpp>

namespace drevik::link {

using models::Json;

Json PUserLoginRequest::toJson() const {
    Json json = Json::object();
    json["email"] = email;
    json["password"] = password;
    return json;
}

Json PUserResponseMFARequest::toJson() const {
    Json json = Json::object();
    json["mfaId"] = mfaId;
    json["mfaType"] = "totp";
    json["mfaResponse"] = code;
    return json;
}

Json PUserLoginWithSSORequest::toJson() const {
    Json json = Json::object();
    json["email"] = email;
    return json;
}

Json PUserSSOGetTokenRequest::toJson() const {
    Json json = Json::object();
    json["sessionID"] = sessionId;
    return json;
}

Json PSetTokenRequest::toJson() const {
    Json json = Json::object();
    json["token"] = token;
    return json;
}

}  // namespace drevik::link
