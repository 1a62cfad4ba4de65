#pragma once

#include "sim/ProcedureRouter.h"
#include "sim/procedures/SimContext.h"

namespace drevik::sim {

class ActionLogStore;
class TrafficLog;

// The action log (its entries and its directory) and the traffic log.
class LogProcedures : public ProcedureGroup {
public:
    LogProcedures(SimContext& context, ActionLogStore& actions, TrafficLog& traffic)
        : context_(context), actions_(actions), traffic_(traffic) {}
    void registerIn(ProcedureRouter& router) override;

private:
    SimReply setActionLogPath(const Json& request);

    SimContext& context_;
    ActionLogStore& actions_;
    TrafficLog& traffic_;
};

}  // namespace drevik::sim
