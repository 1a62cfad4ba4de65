#pragma once

#include <cstdint>

#include <QObject>

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/BrellocRouteConstraint.h"
#include "models/DrevikNodeConstraint.h"
#include "models/DrevikRoute.h"
#include "models/DrevikRouteConstraint.h"
#include "models/NodeRole.h"
#include "models/UserRouteStatus.h"
#include "providers/FlowOutcome.h"
#include "providers/ModeController.h"
#include "runtime/Epoch.h"

namespace drevik::providers {

class AppContext;

// The controller of the gateway page: the machine serves one of its data sources (and, if asked,
// the router's traffic) through a privacy route. The service keeps the gateway's record (data
// source, router traffic, node constraints, start on boot, the running route); the two
// reconnection switches are kept in the local preferences and reach the service at each start.
// The node lists, the node lookup and the customisation flag are the access controller's.
class BrellocProvider : public QObject, public ModeController {
    Q_OBJECT
public:
    // The data source that stands for the capture of the router's traffic.
    static constexpr const char* kLocalTrafficCapture = "local_traffic_capture";

    explicit BrellocProvider(AppContext& context, QObject* parent = nullptr);

    // --- State ---
    // The service's data sources without the router's traffic, in the service's order.
    const std::vector<std::string>& dataSourcePool() const { return dataSourcePool_; }
    const std::string& dataSource() const { return dataSource_; }
    bool routerTrafficCapture() const { return routerTrafficCapture_; }
    // The answer of the last start or stop of the gateway mode.
    bool brellocStarted() const { return brellocStarted_; }
    bool autoRetry() const { return autoRetry_; }
    bool killSwitch() const { return killSwitch_; }
    const models::DrevikRouteConstraint& routeConstraint() const { return routeConstraint_; }
    const models::BrellocRouteConstraint& brellocConstraint() const { return brellocConstraint_; }
    // The status, in the route table, of the route the record carries; ROUTE_INACTIVE when it
    // carries none or the table does not know it.
    models::UserRouteStatus routeStatus() const;
    // A start or stop is under way: a second press must not start a second route.
    bool busy() const { return busy_; }
    // The gateway's route as the route table holds it, while the table knows it.
    std::optional<models::DrevikRoute> route() const;

    // --- Loading ---
    // The stored record and the two switches; notifies. Failures are logged.
    QCoro::Task<void> fetchRouteConstraints();
    // The data sources and the access controller's node lists; a platform error reaches the
    // caller, which retries.
    QCoro::Task<void> fetchData();
    QCoro::Task<void> loadDataSourcePool();
    // The stored record, or none.
    QCoro::Task<std::optional<models::BrellocRouteConstraint>> loadRouteConstraint();

    // --- Actions ---
    // Starts the gateway (its mode, then its route) while its route is inactive, else stops it
    // (the route, then the mode). A refusal or failure comes back with its text.
    QCoro::Task<FlowOutcome> connectOrDisconnect();
    // Stores the record with the service; notifies.
    QCoro::Task<void> saveRouteLocally();
    // Each changes the record once the service has stored it, and notifies; a refusal leaves
    // the record as the service holds it and comes back with its text.
    QCoro::Task<FlowOutcome> setDataSourceConstraint(std::string source);
    QCoro::Task<FlowOutcome> setRouterTrafficCapture(bool on);
    QCoro::Task<FlowOutcome> setStartOnBoot(bool on);
    // The hop's constraint goes into the route constraint, which becomes the record's.
    QCoro::Task<FlowOutcome> setNodeConstraint(models::NodeRole role,
                                               models::DrevikNodeConstraint constraint);
    // Turning auto retry off also turns the kill switch off; both are kept in the preferences.
    void setAutoRetry(bool on);
    void setKillSwitch(bool on);

    // --- Questions ---
    // The hop's constraint: the record's when it carries one.
    models::DrevikNodeConstraint nodeConstraint(models::NodeRole role) const;
    // The address the gateway's route uses for the hop, while the table knows that route.
    std::optional<std::string> connectedNodeIP(models::NodeRole role) const;

    // --- Shell ---
    // The record carries the route as the service now reports it.
    QCoro::Task<void> onStatusChanged(std::optional<models::DrevikRoute> route) override;
    // The switches again from the preferences; the customisation panel closes.
    QCoro::Task<void> clearReadyState() override;
    void reset() override;

signals:
    void changed();

private:
    // Switches the gateway mode on with the chosen data sources. True only when this start's
    // answer said the gateway is on; a failure's text goes to `alert`.
    QCoro::Task<bool> setBrellocMode(std::optional<QString>& alert);
    QCoro::Task<FlowOutcome> startGateway();
    QCoro::Task<FlowOutcome> stopGateway();
    // The record carries a new route of this id; stores it. A failure's text comes back.
    QCoro::Task<std::optional<QString>> updateRouteDetails(int routeId);
    // Stores the record with `change` made, then makes the change in the record here (which may
    // have taken a route's news meanwhile).
    QCoro::Task<FlowOutcome> changeRecord(
        std::function<void(models::BrellocRouteConstraint&)> change);
    // The record's route constraint, or the all-automatic one, becomes the route constraint.
    void adoptRecord(models::BrellocRouteConstraint record);
    void readSwitches();

    AppContext& context_;
    std::vector<std::string> dataSourcePool_;
    std::string dataSource_;
    bool routerTrafficCapture_ = false;
    bool brellocStarted_ = false;
    bool busy_ = false;
    bool autoRetry_ = false;
    bool killSwitch_ = false;
    models::DrevikRouteConstraint routeConstraint_;
    models::BrellocRouteConstraint brellocConstraint_;
    // The record as last sent while a change is on its way: the next change builds on it, so a
    // second change sent before the first is confirmed does not store the first one away.
    std::optional<models::BrellocRouteConstraint> sending_;
    // Counts the user's edits of the record: a load whose read went out before the latest edit
    // keeps the user's values.
    std::uint64_t userChanges_ = 0;
    runtime::Epoch epoch_{this};
};

}  // namespace drevik::providers
