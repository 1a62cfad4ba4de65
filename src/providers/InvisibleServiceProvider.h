#pragma once

#include <QObject>

#include <QCoro/QCoroTask>
#include <optional>
#include <string>
#include <vector>

#include "models/DrevikRoute.h"
#include "models/DrevikTenantAccess.h"
#include "models/UserRouteStatus.h"
#include "providers/FlowOutcome.h"
#include "providers/ModeController.h"
#include "providers/WaitingFlags.h"
#include "runtime/Epoch.h"

namespace drevik::providers {

class AppContext;

// The controller of the invisible-services page: the services the platform grants the user, and
// starting or stopping each one's tunnel route. A service's route is the route table's entry for
// its id; several run at once. Each start waits (per service) for its first route event or the
// waiting time-out.
class InvisibleServiceProvider : public QObject, public ModeController {
    Q_OBJECT
public:
    explicit InvisibleServiceProvider(AppContext& context, QObject* parent = nullptr);

    // --- State ---
    // The list has been loaded and may be shown.
    bool ready() const { return ready_; }
    const std::vector<models::DrevikTenantAccess>& services() const { return services_; }
    const WaitingFlags& waiting() const { return waiting_; }
    bool isWaiting(const std::string& serviceId) const { return waiting_.isWaiting(serviceId); }
    bool isWaitingForAnyService() const { return waiting_.any(); }
    // Sets the service's flag and starts its waiting time-out; notifies.
    void startWaiting(const std::string& serviceId);
    // The route carrying the service, if the route table has one.
    std::optional<models::DrevikRoute> routeOf(const std::string& serviceId) const;
    // ROUTE_INACTIVE for a service without a route.
    models::UserRouteStatus statusOf(const std::string& serviceId) const;

    // --- Loading ---
    // Asks for the user's services. With `showLoading` the page shows its spinner until the
    // answer; without, the list stays on screen. A failure comes through to the caller and the
    // list keeps what it held.
    QCoro::Task<void> fetchData(bool showLoading);

    // --- Actions ---
    // Starts the service's route when it has none or it is stopped, else stops it. A start the
    // service turned down comes back with the text to show.
    QCoro::Task<FlowOutcome> connectOrDisconnect(models::DrevikTenantAccess service);

    // --- Shell ---
    // Ends the waiting of the route's service; notifies. A tunnel that ended while the list is
    // shown reads the list again, since the service may have gone offline.
    QCoro::Task<void> onStatusChanged(std::optional<models::DrevikRoute> route) override;
    QCoro::Task<void> clearReadyState() override;
    // The link to the service restarts: the list goes, and no route event for an earlier start
    // will come.
    void reset() override;
    bool isWaiting() const override { return isWaitingForAnyService(); }

signals:
    void changed();

private:
    QCoro::Task<FlowOutcome> start(models::DrevikTenantAccess service);
    // The list again, leaving every waiting flag as it is: another service's start still waits
    // for its own first event.
    QCoro::Task<void> readServicesAgain();

    AppContext& context_;
    bool ready_ = false;
    std::vector<models::DrevikTenantAccess> services_;
    WaitingFlags waiting_;
    // Moved on by reset: loads and starts begun before it end at their next wait.
    runtime::Epoch epoch_{this};
};

}  // namespace drevik::providers
