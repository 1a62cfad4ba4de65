#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>
#include <optional>
#include <string>
#include <vector>

#include "models/DrevikAnonymisationServiceConstraint.h"
#include "models/DrevikRouteConstraint.h"
#include "models/DrevikTenantAccess.h"
#include "models/NodeRole.h"
#include "models/OrderedMap.h"
#include "models/RouteEnums.h"
#include "models/UserRouteStatus.h"
#include "providers/FlowOutcome.h"
#include "providers/ModeController.h"
#include "providers/RetrySwitches.h"
#include "providers/WaitingFlags.h"
#include "runtime/Epoch.h"

namespace drevik::providers {

class AppContext;

// The controller of the anonymisation-services page: for each service the user may reach, the
// settings of its route (the tunnel's node constraints, a privacy constraint, data source and
// filter, refresh period, start on boot), kept by the service under the service's id; starting
// and stopping each service's tunnel route, one or several at once; and the editor's fields.
class AnonymisationServiceProvider : public QObject, public ModeController {
    Q_OBJECT
public:
    using Settings = models::DrevikAnonymisationServiceConstraint;
    using SettingsMap = models::OrderedMap<std::string, Settings>;
    // Which of a service's two constraints the editor works on.
    enum class ConstraintType { tunnel, privacy };

    explicit AnonymisationServiceProvider(AppContext& context, QObject* parent = nullptr);

    // --- State ---
    bool ready() const { return ready_; }
    const std::vector<models::DrevikTenantAccess>& services() const { return services_; }
    const SettingsMap& serviceConstraints() const { return serviceConstraints_; }
    bool autoRetry() const { return switches_.autoRetry(); }
    bool killSwitch() const { return switches_.killSwitch(); }
    const std::vector<std::string>& dataSourcePool() const { return dataSourcePool_; }
    const WaitingFlags& waitingForStatus() const { return waitingForStatus_; }
    bool isWaitingForAnyService() const { return waitingForStatus_.any(); }
    // Sets the service's flag and starts its waiting time-out; notifies.
    void startWaiting(const std::string& serviceId);

    // --- Loading ---
    // The node pools, the services, the data sources and the switches; with `refreshScreen`
    // also the stored settings, and the page shows its spinner until the load ends. Failures
    // pass on to the caller.
    QCoro::Task<void> fetchData(bool refreshScreen = true);
    // The stored settings, asked afresh, laid over the listed services. Failures pass on to the
    // caller.
    QCoro::Task<void> fetchRouteConstraints();

    // --- Questions ---
    // The status of the route the service reports under the settings' route id; ROUTE_INACTIVE
    // without one.
    models::UserRouteStatus routeStatusOf(const std::string& key) const;
    // The service can be acted on: it runs, or it is online.
    bool isServiceActive(const std::string& key) const;
    bool isOnline(const std::string& key) const;
    // The settings' route id when the service reports that route.
    std::optional<int> reportedRouteId(const std::string& key) const;
    // The address in the role's position of the settings' route while the service reports it.
    std::optional<std::string> connectedNodeIP(models::NodeRole role, const std::string& key) const;
    bool isAnyRoutesActive() const;

    // --- Actions ---
    // Starts the service's tunnel when it has none running, else stops it. What the user must
    // be told comes back.
    QCoro::Task<FlowOutcome> connectOrDisconnect(std::string key,
                                                 models::DrevikTenantAccess service,
                                                 bool shouldCleanRoute = true);
    // Starts or stops every ticked service, 100 ms apart; the first failure comes back.
    QCoro::Task<FlowOutcome> connectOrDisconnectMultipleRoutes();
    // Stops the routes the service runs that no service's settings hold.
    QCoro::Task<void> cleanHiddenRoutes();
    // Stops every running route of the mode, one after the other (the session has expired).
    QCoro::Task<FlowOutcome> stopAllRoutes();
    // Asks the service to rebuild the service's route on fresh nodes.
    QCoro::Task<FlowOutcome> restartRoute(std::string key);

    // --- Ticking ---
    const std::vector<std::string>& selectedRouteKeys() const { return selectedRouteKeys_; }
    bool isMultipleRoutesSelected() const { return !selectedRouteKeys_.empty(); }
    bool isCheckboxSelected(const std::string& key) const;
    bool canSelectCheckbox(const std::string& key) const;
    void setCheckbox(const std::string& key, bool ticked);
    void clearTicks();
    // The header tick box: the online services when none runs, else the running ones.
    void tickRowsForMultiroute();
    models::MultirouteSelectionStatus buttonMessage() const;

    // --- Editing ---
    // Opens the editor on the service: its constraints cloned, its other fields read.
    void beginEdit(const std::string& key);
    // The editor closed: both constraints back to automatic.
    void endEdit();
    void showRouteDetails(const std::string& key);
    const QString& refreshPeriod() const { return refreshPeriod_; }
    void setRefreshPeriod(const QString& period, const std::string& key);
    bool startOnBoot() const { return startOnBoot_; }
    void setStartOnBoot(bool on);
    const QString& selectedDataSource() const { return selectedDataSource_; }
    void setDataSourceConstraint(const QString& text, const std::string& key);
    const QString& sourceFilterText() const { return sourceFilterText_; }
    void setSourceFilterText(const QString& text);
    const QString& editedServiceName() const { return editedServiceName_; }
    const QString& editedTenantName() const { return editedTenantName_; }
    const models::DrevikNodeConstraint& nodeConstraint(models::NodeRole role,
                                                       ConstraintType type) const;
    void setTempNodeConstraint(models::NodeRole role, models::DrevikNodeConstraint constraint,
                               ConstraintType type);
    // The editor's fields into the service's settings, stored; the editor reset.
    QCoro::Task<FlowOutcome> saveEditedRoute(std::string key);
    void resetRouteSettings();

    // --- Switches ---
    // Each switch changes once the service has stored it; a refusal notifies with the switches
    // as the service holds them.
    QCoro::Task<FlowOutcome> setAutoRetry(bool on);
    QCoro::Task<FlowOutcome> setKillSwitch(bool on);

    // --- Shell ---
    QCoro::Task<void> onStatusChanged(std::optional<models::DrevikRoute> route) override;
    QCoro::Task<void> clearReadyState() override;
    // The link restarts: the settings go here and at the service ("deleteAll").
    void reset() override;
    bool isWaiting() const override { return isWaitingForAnyService(); }

signals:
    void changed();

private:
    void mapServiceToConstraint();
    QCoro::Task<FlowOutcome> connectRoute(std::string key);
    QCoro::Task<FlowOutcome> disconnectRoute(int routeId, std::string key);
    QCoro::Task<void> saveRouteLocally(std::string key, Settings settings);
    QCoro::Task<void> updateRouteConstraintTable(Settings settings, std::string key);

    AppContext& context_;
    bool ready_ = false;
    std::vector<models::DrevikTenantAccess> services_;
    SettingsMap serviceConstraints_;
    RetrySwitches switches_;
    std::vector<std::string> dataSourcePool_;
    WaitingFlags waitingForStatus_;
    std::vector<std::string> selectedRouteKeys_;
    models::DrevikRouteConstraint editedTunnelConstraint_;
    models::DrevikRouteConstraint editedPrivacyConstraint_;
    QString refreshPeriod_ = QStringLiteral("Off");
    bool startOnBoot_ = false;
    QString selectedDataSource_;
    QString sourceFilterText_;
    QString editedServiceName_;
    QString editedTenantName_;
    // Moved on by reset: work begun for the old connection ends at its next wait.
    runtime::Epoch epoch_{this};
};

}  // namespace drevik::providers
