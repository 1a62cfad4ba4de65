#pragma once

#include <cstdint>

#include <QObject>
#include <QTimer>

#include <QCoro/QCoroTask>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/DrevikNode.h"
#include "models/DrevikNodeConstraint.h"
#include "models/DrevikRoute.h"
#include "models/DrevikRouteConstraint.h"
#include "models/NodeRole.h"
#include "models/UserRouteStatus.h"
#include "providers/FlowOutcome.h"
#include "providers/ModeController.h"
#include "providers/RetrySwitches.h"
#include "runtime/Epoch.h"

namespace drevik::providers {

class AppContext;

// The controller of the invisible-access page: the node lists of the five hops, the access
// route's stored constraint, the two reconnection switches, and starting and stopping the access
// route. Other modes read its node lists; the gateway page shares its customisation flag.
class InvisibleAccessProvider : public QObject, public ModeController {
    Q_OBJECT
public:
    explicit InvisibleAccessProvider(AppContext& context, QObject* parent = nullptr);

    // --- State ---
    // A start was requested and no route event has arrived yet.
    bool waiting() const { return waiting_; }
    // Sets `waiting` and (re)starts its timer, which clears it after the waiting time-out.
    void startWaiting();
    bool autoRetry() const { return switches_.autoRetry(); }
    bool killSwitch() const { return switches_.killSwitch(); }
    bool showCustomNodes() const { return showCustomNodes_; }
    void toggleCustomNodes();
    bool canToggleMap() const { return canToggleMap_; }
    void setCanToggleMap(bool canToggle);
    const models::DrevikRouteConstraint& routeConstraint() const { return routeConstraint_; }
    // The constraint holds what the service stored (or changes made since), not the reset one.
    bool constraintLoaded() const { return constraintLoaded_; }
    const std::vector<models::DrevikNode>& allNodes() const { return allNodes_; }
    // The status of the access route (GlobalProvider::accessRoute), ROUTE_INACTIVE when there is
    // none.
    models::UserRouteStatus status() const;

    // --- Loading ---
    // The three node lists (asked for together), the pools derived from them, the stored
    // constraint and the switches; notifies.
    QCoro::Task<void> fetchData();
    // The stored constraint replaces the local one when the service has one; yields it.
    QCoro::Task<std::optional<models::DrevikRouteConstraint>> updateRouteConstraint();
    QCoro::Task<std::optional<models::DrevikRouteConstraint>> loadDrevikRouteConstraint();

    // --- Actions ---
    // Starts the access route when there is no running privacy route, else stops every route of
    // the service. A refusal or a start the service turned down comes back with its text.
    QCoro::Task<FlowOutcome> connectOrDisconnect();
    // Each switch changes once the service has stored it; a refusal notifies with the switches
    // as the service holds them.
    QCoro::Task<FlowOutcome> setAutoRetry(bool on);
    QCoro::Task<FlowOutcome> setKillSwitch(bool on);
    // Each changes the stored constraint as the service holds it (so an edit never overwrites
    // what another view stored) and shows the change once the service has stored it; a refusal
    // leaves the constraint as the service holds it and comes back with its text.
    QCoro::Task<FlowOutcome> setStartOnBoot(bool on);
    QCoro::Task<FlowOutcome> setNodeConstraint(models::NodeRole role,
                                               models::DrevikNodeConstraint constraint);

    // --- Questions ---
    const std::vector<models::DrevikNode>& nodePool(models::NodeRole role) const;
    const std::vector<std::string>& countryPool(models::NodeRole role) const;
    const std::vector<std::string>& continentPool(models::NodeRole role) const;
    // The listed node with that address, or an unknown node carrying it.
    models::DrevikNode nodeByIP(const std::string& address) const;
    // The address the access route uses for the hop; none while it is stopped or absent, or
    // while a route is being started elsewhere.
    std::optional<std::string> connectedNodeIP(models::NodeRole role) const;
    std::optional<models::NodeRole> roleOf(const models::DrevikNode& node) const;

    // --- Shell ---
    // Ends `waiting` (the route argument is not needed here).
    QCoro::Task<void> onStatusChanged(std::optional<models::DrevikRoute> route) override;
    // Reloads the two switches from the service, closes the customisation panel, notifies.
    QCoro::Task<void> clearReadyState() override;
    // Closes the customisation panel; every hop back to automatic.
    void reset() override;
    bool isWaiting() const override { return waiting_; }
    // reset, then notify.
    void clearInvisibleAccess();

signals:
    void changed();

private:
    // The access route unless it is stopped.
    std::optional<models::DrevikRoute> connectedRoute() const;
    void stopWaiting();
    // Stores the constraint with `change` made, built on a change still on its way if there is
    // one, else on the constraint the service holds.
    QCoro::Task<FlowOutcome> changeConstraint(
        std::function<void(models::DrevikRouteConstraint&)> change, std::string_view doing);
    QCoro::Task<FlowOutcome> startAccessRoute();

    AppContext& context_;
    bool waiting_ = false;
    QTimer waitTimer_;
    bool canToggleMap_ = true;
    bool showCustomNodes_ = false;
    RetrySwitches switches_;
    // Counts the user's changes to the switches and the constraint. A load whose read went out
    // before the latest change would put back what the user just changed, so it keeps the
    // user's values instead.
    std::uint64_t userChanges_ = 0;
    models::DrevikRouteConstraint routeConstraint_;
    // The local constraint holds what the service stored (or the user's changes to it), not the
    // reset one.
    bool constraintLoaded_ = false;
    // The constraint as last sent while a change is on its way: the next change builds on it, so
    // a second change sent before the first is confirmed does not store the first one away.
    std::optional<models::DrevikRouteConstraint> sending_;
    // Moved on by reset: loads and flows begun before it end at their next wait.
    runtime::Epoch epoch_{this};
    std::vector<models::DrevikNode> allNodes_;
    std::array<std::vector<models::DrevikNode>, 5> nodePools_;
    std::array<std::vector<std::string>, 5> countryPools_;
    std::array<std::vector<std::string>, 5> continentPools_;
};

}  // namespace drevik::providers
