#pragma once

#include "sim/ProcedureRouter.h"
#include "sim/procedures/SimContext.h"

namespace drevik::sim {

// The destination rules of the platform mode: text lines to the service's objects and back.
class DestinationFilterProcedures : public ProcedureGroup {
public:
    void registerIn(ProcedureRouter& router) override;
};

}  // namespace drevik::sim
