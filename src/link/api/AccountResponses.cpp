/*
 * Decodes the bodies of account answers into typed records and writes the records back as JSON.
 * Decoding reads the typed members first and then moves the same body into data_, so a record
 * holds both forms. toJson() builds from the typed members, not from data_, so keys that no member
 * holds are missing from its output.
 */
#include "link/api/AccountResponses.h"

#include "link/api/JsonBuild.h"
#include "models/JsonFields.h"

namespace drevik::link {

using models::Json;
using models::JsonFields;
using models::JsonValue;

// The initializer list parses the body before the constructor's own block moves it away; moving
// first would leave nothing to parse.
PSigninStepResponse::PSigninStepResponse(Json body)
    : signinResponse(PlatformSigninResponse::fromJson(body)) {
    data_ = JsonValue(std::move(body));
}

// The sign-in value comes out as a fixed mask, so this JSON cannot stand in for the original body.
Json PSigninStepResponse::toJson() const {
    return signinResponse.toJson();
}

PUserLoginWithSSOResponse PUserLoginWithSSOResponse::fromJson(Json body) {
    PUserLoginWithSSOResponse response;
    response.session = models::SSOSession::fromJson(body);
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PUserLoginWithSSOResponse::toJson() const {
    return session.toJson();
}

PUserSSOGetTokenResponse PUserSSOGetTokenResponse::fromJson(Json body) {
    PUserSSOGetTokenResponse response;
    // A body with neither "value" nor "mfaId" is accepted here and gives an empty inner response.
    response.response = SSOGetTokenResponse::fromJson(body);
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PUserSSOGetTokenResponse::toJson() const {
    return response.toJson();
}

PUserInfoResponse PUserInfoResponse::fromJson(Json body) {
    PUserInfoResponse response;
    response.user = models::DrevikUser::fromJson(body);
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PUserInfoResponse::toJson() const {
    return user.toJson();
}

PGetDeviceCurrentResponse PGetDeviceCurrentResponse::fromJson(Json body) {
    PGetDeviceCurrentResponse response;
    response.deviceInfo = models::DrevikDeviceInfo::fromJson(
        JsonFields(body, "PGetDeviceCurrentResponse").requiredObject("deviceInfo"));
    // The fields helper reads from body, so this move must stay after the last read.
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetDeviceCurrentResponse::toJson() const {
    return keyValue("deviceInfo", deviceInfo.toJson());
}

PUserAccessesResponse PUserAccessesResponse::fromJson(Json body) {
    PUserAccessesResponse response;
    // Each element is decoded by DrevikTenantAccess::fromJson. The array itself is required, so a
    // missing list is a failure and not the same as an empty one.
    response.list = models::decodeList<models::DrevikTenantAccess>(
        JsonFields(body, "PUserAccessesResponse").requiredArray("list"),
        models::DrevikTenantAccess::fromJson);
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PUserAccessesResponse::toJson() const {
    return keyValue("list", toJsonList(list));
}

PGetTokenResponse PGetTokenResponse::fromJson(Json body) {
    PGetTokenResponse response;
    response.token = JsonFields(body, "PGetTokenResponse").optionalString("token");
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetTokenResponse::toJson() const {
    // Json() is a JSON null, which keeps a missing token distinct from an empty string.
    return keyValue("token", token ? Json(*token) : Json());
}

PUserLoginResponse PUserLoginResponse::fromJson(Json body) {
    // The inherited constructor is not public, so code outside the class goes through fromJson to
    // get a record.
    return PUserLoginResponse(std::move(body));
}

PUserResponseMFAResponse PUserResponseMFAResponse::fromJson(Json body) {
    return PUserResponseMFAResponse(std::move(body));
}

PVerifyUserTokenResponse PVerifyUserTokenResponse::fromJson(Json body) {
    return PVerifyUserTokenResponse(std::move(body), "PVerifyUserTokenResponse", "result");
}

}  // namespace drevik::link
