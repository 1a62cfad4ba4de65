#pragma once

#include "sim/ProcedureRouter.h"
#include "sim/procedures/SimContext.h"

namespace drevik::sim {

// The network's node lists, by kind, and its countries. The platform lists them only to a
// signed-in user or device.
class NodeProcedures : public ProcedureGroup {
public:
    explicit NodeProcedures(SimContext& context) : context_(context) {}
    void registerIn(ProcedureRouter& router) override;

private:
    SimContext& context_;
};

}  // namespace drevik::sim
