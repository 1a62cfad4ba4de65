#pragma once

#include <string>
#include <vector>

#include "sim/ProcedureRouter.h"
#include "sim/procedures/SimContext.h"
#include "sim/routes/SimRoute.h"

namespace drevik::sim {

// The gateway mode: the data sources it may serve, switching it on and off. Switching it on
// starts no route: the client's next privacy route in the gateway's mode is the gateway's route.
class GatewayProcedures : public ProcedureGroup {
public:
    explicit GatewayProcedures(SimContext& context) : context_(context) {}
    void registerIn(ProcedureRouter& router) override;

private:
    SimReply switchOn(std::vector<std::string> dataSources);

    SimContext& context_;
};

// The origin of routes that carry the gateway's data sources.
inline constexpr const char* kGatewayOrigin = "gateway";

// Whether a privacy route starting now is the gateway's: the gateway is on, the stored mode is
// the gateway's, and no route of the gateway runs yet.
bool gatewayTakesNextRoute(const SimContext& context);
// The route `id` has started as the gateway's: it carries the gateway's data sources, and the
// reconnection settings it started with become the gateway's own for a start with the service.
void gatewayRouteStarted(SimContext& context, const RouteRequest& request, int id);
// With the service: switches the stored gateway on and starts its route with the gateway's own
// reconnection settings, recording the route in the stored record.
void startGatewayOnBoot(SimContext& context);

}  // namespace drevik::sim
