#pragma once

#include "sim/ProcedureRouter.h"
#include "sim/procedures/SimContext.h"

namespace drevik::sim {

// The service's own information and settings: build, configuration, connection settings, DNS
// server, refresh period, reconnection maximum, releases, application mode, log, restart and
// shutdown.
class ServiceSettingsProcedures : public ProcedureGroup {
public:
    explicit ServiceSettingsProcedures(SimContext& context) : context_(context) {}
    void registerIn(ProcedureRouter& router) override;
    // Applies the stored configuration to the service's own logging.
    void applySdkConfig();

private:
    SimReply setSdkConfig(const Json& request);
    SimReply setDnsServer(const Json& request);

    SimContext& context_;
};

}  // namespace drevik::sim
