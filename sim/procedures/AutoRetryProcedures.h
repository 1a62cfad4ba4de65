#pragma once

#include "sim/ProcedureRouter.h"
#include "sim/procedures/SimContext.h"

namespace drevik::sim {

// The three automatic-retry pairs (platform, services, invisible access). A set request names
// with its setting type which flag or flags it changes; the other keeps its stored value.
class AutoRetryProcedures : public ProcedureGroup {
public:
    explicit AutoRetryProcedures(SimContext& context) : context_(context) {}
    void registerIn(ProcedureRouter& router) override;

private:
    SimReply get(const char* pair) const;
    SimReply set(const char* pair, const Json& request);

    SimContext& context_;
};

}  // namespace drevik::sim
