#pragma once

#include <QString>

#include <QCoro/QCoroTask>
#include <functional>
#include <optional>

#include "drevikctl/CtlCommandLine.h"
#include "drevikctl/CtlRequest.h"
#include "drevikctl/StatusSnapshot.h"
#include "models/AutoRetryParams.h"
#include "models/DrevikNode.h"
#include "models/DrevikPlatformRouteConstraint.h"
#include "models/DrevikRouteConstraint.h"
#include "models/DrevikTenantAccess.h"
#include "models/Json.h"
#include "models/OrderedMap.h"
#include "models/UserRouteStatus.h"

namespace drevik::link {
class LinkError;
class RPCClient;
}  // namespace drevik::link

namespace drevik::ctl {

struct HopChoice;

// Carries out the tool's commands over a service link of its own, the way the window's
// controllers do: the same procedures in the same order, and a change reported only once the
// service confirmed it. Each command's failures come back as the exit code and the service's
// message.
class ServiceCommands {
public:
    // `print` takes what `status --listen` prints as it comes; the other commands answer once.
    ServiceCommands(link::RPCClient& rpc, std::function<void(const QString&)> print);
    ~ServiceCommands();

    // Opens the link, runs the command and closes the link.
    QCoro::Task<CtlAnswer> run(CtlRequest request);
    // Runs the command on a link that is open already (the window's).
    QCoro::Task<CtlAnswer> carryOut(CtlRequest request);
    // Waits for a started route when asked to, and says how the start ended.
    QCoro::Task<CtlAnswer> followStart(const CtlRequest& request, int routeId, const QString& what);

private:
    QCoro::Task<CtlAnswer> dispatch(const CtlRequest& request);

    QCoro::Task<StatusSnapshot> readStatus();
    QCoro::Task<bool> isSignedIn();
    // The signed-in user's or device's name; none when nobody is signed in.
    QCoro::Task<std::optional<std::string>> signedInName();
    QCoro::Task<CtlAnswer> status(const CtlRequest& request);
    QCoro::Task<CtlAnswer> listen(const CtlRequest& request);
    QCoro::Task<CtlAnswer> connect(const CtlRequest& request);
    QCoro::Task<CtlAnswer> disconnect(const CtlRequest& request);
    QCoro::Task<CtlAnswer> hops(const CtlRequest& request);
    QCoro::Task<CtlAnswer> setHop(const CtlRequest& request);
    QCoro::Task<CtlAnswer> login(const CtlRequest& request);
    // The mode's automatic retry and kill switch, sent as the next route's settings, as the
    // window does before each start.
    QCoro::Task<void> useConnectionSettings(models::AutoRetryParams params);
    QCoro::Task<CtlAnswer> logout(const CtlRequest& request);

    // ServiceCommandsRoutes.cpp: the rules of the platform and the organisation's services.
    QCoro::Task<CtlAnswer> listRules(const CtlRequest& request);
    QCoro::Task<CtlAnswer> connectRule(const CtlRequest& request);
    QCoro::Task<CtlAnswer> disconnectRule(const CtlRequest& request);
    // ServiceCommandsFiles.cpp: the rules as a file and the fault report.
    QCoro::Task<CtlAnswer> exportRules(const CtlRequest& request);
    QCoro::Task<CtlAnswer> importRules(const CtlRequest& request);
    QCoro::Task<CtlAnswer> saveReport(const CtlRequest& request);
    // ServiceCommandsLogs.cpp: the traffic log in runs and the action log.
    QCoro::Task<CtlAnswer> trafficLog(const CtlRequest& request);
    QCoro::Task<CtlAnswer> actionLog(const CtlRequest& request);
    QCoro::Task<CtlAnswer> listServices(const CtlRequest& request);
    // The published service the request's first argument names.
    QCoro::Task<std::optional<models::DrevikTenantAccess>> serviceNamed(const CtlRequest& request);
    QCoro::Task<CtlAnswer> connectService(const CtlRequest& request);
    QCoro::Task<CtlAnswer> disconnectService(const CtlRequest& request);

    // ServiceCommandsGateway.cpp: the gateway mode, started and stopped as its page does.
    QCoro::Task<CtlAnswer> startGateway(const CtlRequest& request);
    QCoro::Task<CtlAnswer> stopGateway(const CtlRequest& request);

    link::RPCClient& rpc_;
    std::function<void(const QString&)> print_;
};

using PlatformRules = models::OrderedMap<int, models::DrevikPlatformRouteConstraint>;

// The route of a rule as `rules list` shows it.
struct RuleRoute {
    models::UserRouteStatus state = models::UserRouteStatus::ROUTE_INACTIVE;
    std::optional<int> id;
};

// The answer of `rules list`: every rule with its route as `routeOf` reads it (the service's
// table for the tool, the platform controller in the window).
CtlAnswer rulesAnswer(const CtlRequest& request, const PlatformRules& rules,
                      const std::function<RuleRoute(int key)>& routeOf);

// `rules import`: the file could not be read as a whole, so nothing was imported.
CtlAnswer unreadableRulesAnswer(const QString& path, const QString& problem);
// `rules import`: all of the file's `count` rules were stored.
CtlAnswer importedAnswer(const CtlRequest& request, const QString& path, std::size_t count);

// `hops`: every hop of the access route's stored constraint.
CtlAnswer hopsAnswer(const CtlRequest& request, const models::DrevikRouteConstraint& constraint);
// `hops set`: the refusal when no node of the hop's `pool` fits the choice or the choice would
// name a node another hop of `stored` names; none when it may be stored.
std::optional<CtlAnswer> hopRefusal(const CtlRequest& request, const HopChoice& choice,
                                    const std::vector<models::DrevikNode>& pool,
                                    models::DrevikRouteConstraint stored);
// `hops set`: the service stored the choice.
CtlAnswer hopStoredAnswer(const CtlRequest& request, const HopChoice& choice);

// `login`: why the token from standard input is not sent at all; none when it may be.
std::optional<CtlAnswer> tokenRefusal(const QString& token);
// `login` and `logout` done: who is signed in now.
CtlAnswer signedInAnswer(const CtlRequest& request, bool signedIn);

// The published service of this name (its nickname), if any.
std::optional<models::DrevikTenantAccess> serviceCalled(
    const std::vector<models::DrevikTenantAccess>& services, const QString& name);
// No published service has this name.
CtlAnswer unknownServiceAnswer(const QString& name);

// The answer of a command that did what it was asked: `text` for people, `json` for scripts.
CtlAnswer doneAnswer(const CtlRequest& request, const QString& text, models::Json json);
// A refusal: exit code 1 and the reason on standard error.
CtlAnswer failedAnswer(const QString& reason);
// A failure of the link or the service's refusal as the exit code says it (3, 4 or 1) and the
// service's words.
CtlAnswer failureAnswer(const link::LinkError& error);

}  // namespace drevik::ctl
