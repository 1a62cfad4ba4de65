#pragma once

#include "sim/ProcedureRouter.h"
#include "sim/procedures/SimContext.h"

namespace drevik::sim {

// The platform account: password sign-in with an optional TOTP second factor, single sign-on
// through the service's own page, tokens pasted by the user, the signed-in user or device, the
// organisation's services, and sign-out.
class AccountProcedures : public ProcedureGroup {
public:
    explicit AccountProcedures(SimContext& context) : context_(context) {}
    void registerIn(ProcedureRouter& router) override;

private:
    SimReply login(const Json& request);
    SimReply respondMfa(const Json& request);
    SimReply ssoLogin(const Json& request);
    SimReply ssoGetToken(const Json& request);
    SimReply setToken(const Json& request);
    // Issues a user token for the account, stores it, and answers the completed sign-in.
    SimReply signedIn(const std::string& accountId);

    SimContext& context_;
};

}  // namespace drevik::sim
