/*
 * Defines the requests for the platform account and binds each to its procedure and its answer at
 * compile time. A request type gives the procedure in kName and the record in Answer, so code that
 * knows the request type can decode the reply without a lookup by name. Requests without fields
 * pass their name to PEmptyRequest, while those with fields override name() and toJson()
 * themselves.
 */
#pragma once

// The platform account: signing in and out, the token, the user and the user's services.

#include <string>

#include "link/api/AccountResponses.h"
#include "link/api/IProcedureRequest.h"

namespace drevik::link {

struct PUserLogoutRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_platform_user_logout;
    using Answer = PUserLogoutResponse;
    PUserLogoutRequest() : PEmptyRequest(kName) {}
};
struct PUserInfoRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_platform_user_info;
    using Answer = PUserInfoResponse;
    PUserInfoRequest() : PEmptyRequest(kName) {}
};
struct PGetDeviceCurrentRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_device_current;
    using Answer = PGetDeviceCurrentResponse;
    PGetDeviceCurrentRequest() : PEmptyRequest(kName) {}
};
struct PUserAccessesRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_user_services_accesses;
    using Answer = PUserAccessesResponse;
    PUserAccessesRequest() : PEmptyRequest(kName) {}
};
struct PGetTokenRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_token;
    using Answer = PGetTokenResponse;
    PGetTokenRequest() : PEmptyRequest(kName) {}
};

// "email", "password".
struct PUserLoginRequest final : IProcedureRequest {
    // An answer without an error does not mean that the sign-in is complete: the record holds
    // either a value or an mfaId, and the latter is continued with PUserResponseMFARequest.
    static constexpr RPCProcedureName kName = RPCProcedureName::do_platform_user_login;
    using Answer = PUserLoginResponse;
    std::string email;
    std::string password;
    // Parameters and members share their names. Inside the parentheses the name means the
    // parameter, so each move empties the parameter and fills the member.
    PUserLoginRequest(std::string email, std::string password)
        : email(std::move(email)), password(std::move(password)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "mfaId", "mfaType" (always "totp"), "mfaResponse" (the code the user typed).
struct PUserResponseMFARequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_platform_user_response_mfa;
    using Answer = PUserResponseMFAResponse;
    // Identifies the sign-in being continued; a sign-in answer that has no value carries it.
    std::string mfaId;
    // Kept as text so that leading zeros survive: "012345" stays six characters long.
    std::string code;
    PUserResponseMFARequest(std::string mfaId, std::string code)
        : mfaId(std::move(mfaId)), code(std::move(code)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "email".
struct PUserLoginWithSSORequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_platform_user_sso_login;
    using Answer = PUserLoginWithSSOResponse;
    std::string email;
    // Explicit, because several requests here take one string, and a bare string must not turn
    // silently into one of them.
    explicit PUserLoginWithSSORequest(std::string email) : email(std::move(email)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "sessionID".
struct PUserSSOGetTokenRequest final : IProcedureRequest {
    // The answer may hold no sign-in result at all, so a caller must check the record's optional
    // part before using it.
    static constexpr RPCProcedureName kName = RPCProcedureName::do_platform_user_sso_get_token;
    using Answer = PUserSSOGetTokenResponse;
    std::string sessionId;
    explicit PUserSSOGetTokenRequest(std::string sessionId) : sessionId(std::move(sessionId)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "token".
struct PSetTokenRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::set_token;
    using Answer = PSetTokenResponse;
    // A plain string, unlike the optional token in PGetTokenResponse, so this request has no way
    // to express "no token".
    std::string token;
    explicit PSetTokenRequest(std::string token) : token(std::move(token)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

}  // namespace drevik::link
