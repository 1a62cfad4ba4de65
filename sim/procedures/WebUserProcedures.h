#pragma once

#include "sim/ProcedureRouter.h"
#include "sim/procedures/SimContext.h"

namespace drevik::sim {

class WebUsers;
class WebInterface;

// The local web interface's users: list, add, delete and change a password. A refusal (an
// unknown user, a wrong old password, a name taken) is a generic error saying why.
class WebUserProcedures : public ProcedureGroup {
public:
    WebUserProcedures(WebUsers& users, const WebInterface& web) : users_(users), web_(web) {}
    void registerIn(ProcedureRouter& router) override;

private:
    WebUsers& users_;
    const WebInterface& web_;
};

}  // namespace drevik::sim
