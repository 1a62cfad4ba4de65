#pragma once

#include <optional>
#include <string_view>

#include "sim/ProcedureRouter.h"
#include "sim/procedures/SimContext.h"
#include "sim/routes/SimRoute.h"

namespace drevik::sim {

// Starting, stopping, restarting and listing routes, and the state of their automatic retries.
class RouteProcedures : public ProcedureGroup {
public:
    explicit RouteProcedures(SimContext& context) : context_(context) {}
    void registerIn(ProcedureRouter& router) override;

    // Starts the stored routes whose settings ask to start with the service.
    void startOnBoot();

private:
    SimReply start(const Json& request);
    SimReply startFromRule(const Json& request);
    // `mode`: the kind of route the procedure rebuilds ("privacy" or "tunnel"); a route of the
    // other kind is refused.
    SimReply restart(const Json& request, const char* key, std::string_view mode);
    RouteRequest withConnectionSettings(RouteRequest request) const;

    SimContext& context_;
};

// Starts a route and answers {"routeId": id}, or the platform's ERR_NOT_ENOUGH_NODES when no
// nodes satisfy the constraint. The id, when one was made, goes to `id`.
SimReply startRoute(SimContext& context, RouteRequest request, std::optional<int>* id = nullptr);
// The automatic-retry pair of a mode ("platform", "services", "access") as connection settings.
RouteRequest withAutoRetryPair(const SimContext& context, RouteRequest request, const char* pair);

}  // namespace drevik::sim
