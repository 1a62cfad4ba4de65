#pragma once

// Answers about the platform account.

#include <optional>
#include <string>
#include <vector>

#include "link/api/FlagResponse.h"
#include "link/api/IProcedureResponse.h"
#include "link/api/PlatformSigninResponse.h"
#include "link/api/SSOGetTokenResponse.h"
#include "models/DrevikDeviceInfo.h"
#include "models/DrevikTenantAccess.h"
#include "models/DrevikUser.h"
#include "models/SSOSession.h"

namespace drevik::link {

DREVIK_NOTHING_RESPONSE(PUserLogoutResponse);
DREVIK_NOTHING_RESPONSE(PUserSignupResponse);
DREVIK_NOTHING_RESPONSE(PSetTokenResponse);

// A sign-in step's answer; the body is a PlatformSigninResponse.
class PSigninStepResponse : public IProcedureResponse {
public:
    PlatformSigninResponse signinResponse;
    models::Json toJson() const final;

protected:
    explicit PSigninStepResponse(models::Json body);
};

struct PUserLoginResponse final : PSigninStepResponse {
    static PUserLoginResponse fromJson(models::Json body);

private:
    using PSigninStepResponse::PSigninStepResponse;
};

struct PUserResponseMFAResponse final : PSigninStepResponse {
    static PUserResponseMFAResponse fromJson(models::Json body);

private:
    using PSigninStepResponse::PSigninStepResponse;
};

// The body is the single sign-on session.
struct PUserLoginWithSSOResponse final : IProcedureResponse {
    models::SSOSession session;
    static PUserLoginWithSSOResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

struct PUserSSOGetTokenResponse final : IProcedureResponse {
    SSOGetTokenResponse response;
    static PUserSSOGetTokenResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// "result": whether the token the service holds is valid.
struct PVerifyUserTokenResponse final : PFlagResponse {
    static PVerifyUserTokenResponse fromJson(models::Json body);

private:
    using PFlagResponse::PFlagResponse;
};

// The body is the user.
struct PUserInfoResponse final : IProcedureResponse {
    models::DrevikUser user;
    static PUserInfoResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// "deviceInfo", required.
struct PGetDeviceCurrentResponse final : IProcedureResponse {
    models::DrevikDeviceInfo deviceInfo;
    static PGetDeviceCurrentResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// "list": the services of the organisation the user may reach.
struct PUserAccessesResponse final : IProcedureResponse {
    std::vector<models::DrevikTenantAccess> list;
    static PUserAccessesResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// "token"; none when the service stores none.
struct PGetTokenResponse final : IProcedureResponse {
    std::optional<std::string> token;
    static PGetTokenResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

}  // namespace drevik::link
