#pragma once

#include "sim/ProcedureRouter.h"
#include "sim/procedures/SimContext.h"

namespace drevik::sim {

// The route settings the modes store with the service: the access route constraint, the
// platform rules by key, the services' settings by service id and the gateway's route.
class StoredRouteProcedures : public ProcedureGroup {
public:
    explicit StoredRouteProcedures(SimContext& context) : context_(context) {}
    void registerIn(ProcedureRouter& router) override;

private:
    SimReply setAccess(const Json& request);
    SimReply setPlatformRule(const Json& request);
    SimReply setServiceSettings(const Json& request);
    SimReply setGateway(const Json& request);
    SimReply answerWith(const char* key, const char* stateKey) const;
    // Answers a store of the section and logs what it changed.
    SimReply changed(const char* section, bool written, const Json& before);

    SimContext& context_;
};

}  // namespace drevik::sim
