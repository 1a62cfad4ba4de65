#pragma once

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/ProcedureRouter.h"
#include "sim/SimEndpoints.h"
#include "sim/SimOptions.h"
#include "sim/account/DemoAccounts.h"
#include "sim/account/MfaChallenges.h"
#include "sim/account/PlatformSession.h"
#include "sim/account/SsoSessions.h"
#include "sim/account/SsoWebPage.h"
#include "sim/account/TokenRegistry.h"
#include "sim/catalogue/OrganisationServices.h"
#include "sim/catalogue/ReleaseCatalogue.h"
#include "sim/faults/AnswerWriter.h"
#include "sim/faults/FaultInjector.h"
#include "sim/gateway/GatewaySwitch.h"
#include "sim/log/ServiceLogBuffer.h"
#include "sim/logs/ActionLogStore.h"
#include "sim/logs/ActionRecorder.h"
#include "sim/logs/ConsumptionWatch.h"
#include "sim/logs/SimClock.h"
#include "sim/logs/TrafficLog.h"
#include "sim/network/NodeNetwork.h"
#include "sim/procedures/SimContext.h"
#include "sim/routes/RouteEngine.h"
#include "sim/routes/RuleRefresher.h"
#include "sim/state/StateStore.h"
#include "sim/web/WebInterface.h"
#include "sim/web/WebUsers.h"

namespace drevik::sim {

class ServiceSettingsProcedures;
class RouteProcedures;

// The simulated service: reads request lines from the current client, answers each exactly once
// through the procedure router (with the faults asked for), and pushes route and token events.
class SimService : public QObject, public ServiceControl {
    Q_OBJECT
public:
    explicit SimService(SimOptions options, QObject* parent = nullptr);
    ~SimService() override;

    // Loads the state, opens the endpoints and the sign-on page, runs the start-up fault
    // commands' effects and starts the routes that start with the service.
    bool start(QString& reason);
    // Sends an event envelope (type "event", a fresh reqId) with this body to the current client.
    void pushEvent(const Json& body);
    void disconnectClient() { endpoints_.disconnectClient(); }
    void sendGarbage();
    // The service's state for the control channel's "status".
    Json status() const;

    void setBuildId(std::string id) { buildId_ = std::move(id); }
    void setPreBootError(std::optional<std::string> error) { preBootError_ = std::move(error); }

    ProcedureRouter& router() { return router_; }
    const SimOptions& options() const { return options_; }
    FaultInjector& faults() { return faults_; }
    // Sets how many answers the next reversal holds; 0 withdraws it and sends what it held.
    void reverseNext(int count);
    // Withdraws every fault; answers held for a reversal go out.
    void clearFaults();
    RouteEngine& routes() { return routes_; }
    OrganisationServices& services() { return services_; }
    PlatformSession& session() { return session_; }
    ReleaseCatalogue& releases() { return releases_; }
    GatewaySwitch& gateway() { return gateway_; }
    SimClock& clock() { return clock_; }
    // Writes a history of `days` days into both logs; "<actions> actions, <runs> runs".
    std::optional<std::string> seedHistory(int days, int runsPerDay, std::string& summary);

    // ServiceControl
    std::string buildId() const override { return buildId_; }
    std::optional<std::string> preBootError() const override { return preBootError_; }
    void restartAfterAnswer() override;
    void shutdownAfterAnswer() override;

signals:
    // The service is to end with this exit code.
    void quitRequested(int exitCode);

private:
    void handleLine(const std::string& line);
    void loadState();
    void applyState();
    // Starts the stored routes marked to start with the service; one that cannot start is
    // logged and the service carries on.
    void startRoutesOnBoot();
    void restart();
    void registerGroups();

    SimOptions options_;
    std::string buildId_;
    std::optional<std::string> preBootError_;
    ServiceLogBuffer log_;
    StateStore state_;
    NodeNetwork network_;
    RouteEngine routes_;
    DemoAccounts accounts_;
    TokenRegistry tokens_;
    PlatformSession session_;
    MfaChallenges mfa_;
    SsoSessions sso_;
    SsoWebPage ssoPage_;
    OrganisationServices services_;
    ReleaseCatalogue releases_;
    SimClock clock_;
    ActionLogStore actions_;
    ActionRecorder recorder_;
    RuleRefresher refresher_;
    TrafficLog traffic_;
    ConsumptionWatch consumption_;
    WebUsers webUsers_;
    WebInterface web_;
    FaultInjector faults_;
    SimEndpoints endpoints_;
    AnswerWriter answers_;
    ProcedureRouter router_;
    GatewaySwitch gateway_;
    SimContext context_;
    std::vector<std::unique_ptr<ProcedureGroup>> groups_;
    ServiceSettingsProcedures* settings_ = nullptr;
    RouteProcedures* routeProcedures_ = nullptr;
};

}  // namespace drevik::sim
