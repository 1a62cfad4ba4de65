#pragma once

#include "sim/ProcedureRouter.h"
#include "sim/procedures/SimContext.h"

namespace drevik::sim {

// The gateway mode: the data sources a route may carry, and the gateway's route, started from
// the stored gateway settings and stopped.
class GatewayProcedures : public ProcedureGroup {
public:
    explicit GatewayProcedures(SimContext& context) : context_(context) {}
    void registerIn(ProcedureRouter& router) override;

private:
    SimReply startGateway(const std::vector<std::string>& dataSources);
    bool gatewayRunning() const;

    SimContext& context_;
};

}  // namespace drevik::sim
