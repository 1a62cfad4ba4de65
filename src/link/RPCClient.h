#pragma once

#include <QObject>
#include <QPointer>

#include <QCoro/QCoroTask>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "link/EventSource.h"
#include "link/api/ErrorTexts.h"
#include "link/api/PlatformSigninResponse.h"
#include "link/api/RPCProcedureName.h"
#include "link/api/RouteStartResponse.h"
#include "link/api/SSOGetTokenResponse.h"
#include "link/api/ServiceInfo.h"
#include "link/api/ServiceLog.h"
#include "link/api/StoredRouteRequests.h"
#include "models/ActionLog.h"
#include "models/ApplicationMode.h"
#include "models/AutoReconnectStatus.h"
#include "models/AutoRetryParams.h"
#include "models/BrellocRouteConstraint.h"
#include "models/DrevikAnonymisationServiceConstraint.h"
#include "models/DrevikDeviceInfo.h"
#include "models/DrevikNode.h"
#include "models/DrevikPlatformDestinationConstraints.h"
#include "models/DrevikPlatformRouteConstraint.h"
#include "models/DrevikRoute.h"
#include "models/DrevikRouteConstraint.h"
#include "models/DrevikSDKConnSettings.h"
#include "models/DrevikTenantAccess.h"
#include "models/DrevikUser.h"
#include "models/DrevikVersion.h"
#include "models/Json.h"
#include "models/OrderedMap.h"
#include "models/RouteEnums.h"
#include "models/SDKConfig.h"
#include "models/SSOSession.h"
#include "models/TrafficLog.h"
#include "models/WebAuthCredentials.h"

namespace drevik::link {

class Dispatcher;
struct MethodAnswer;
class RPCTransport;
class ServiceLink;
struct UserRouteEventArgs;
struct TokenManagerEventArgs;
struct DataConsumptionEventArgs;

// The one way the rest of the client talks to the service: one operation per remote procedure,
// each yielding its typed result or failing with DrevikAPIException, DrevikSDKException,
// DrevikServiceError, GeneralError, a models::JsonDecodeError for an answer of the wrong shape, or
// LinkClosedError when the link ends before the answer. Requests have no time-out. Only the UI
// thread uses it; any number of operations may be outstanding.
//
// Owned by the application and handed to whoever needs it; tests make their own.
class RPCClient : public QObject {
    Q_OBJECT
public:
    // `basePath` of the service's endpoints; by default the build's RPC_PATH (or its run-time
    // override), read at each start.
    explicit RPCClient(std::optional<std::string> basePath = std::nullopt,
                       QObject* parent = nullptr);
    ~RPCClient() override;

    // The catalogue's texts for platform errors that come without a message; English until set.
    void setErrorTexts(ErrorTexts texts);
    // Where each start gets its transport; by default the platform's pipes at the base path.
    using TransportFactory =
        std::function<std::unique_ptr<RPCTransport>(Dispatcher&, std::string basePath)>;
    void setTransportFactory(TransportFactory factory);

    // Begins opening a link now, so that its opening overlaps the caller's own start-up work; the
    // next start() takes that link instead of opening another.
    void openAhead();
    // Opens a new link (replacing the previous one, unless openAhead() began it) and starts the
    // event flow. Throws RPCTransportConnectError when the endpoints cannot be opened.
    QCoro::Task<void> start();
    // Stops the link; calls still waiting fail with LinkClosedError.
    void stop();
    // Stops the link without waiting and drops every subscriber; the next start begins afresh.
    void reset();
    bool isStarted() const;

    EventSource<UserRouteEventArgs>& routeEvents() { return routeEvents_; }
    EventSource<TokenManagerEventArgs>& tokenEvents() { return tokenEvents_; }
    EventSource<DataConsumptionEventArgs>& dataConsumptionEvents() { return consumptionEvents_; }

    // Service and settings.
    QCoro::Task<ServiceInfo> getServiceInfo();
    QCoro::Task<models::SDKConfig> getSDKConfig();
    QCoro::Task<void> setSDKConfig(models::SDKConfig config);
    QCoro::Task<void> setConnectionSettings(models::DrevikSDKConnSettings settings);
    QCoro::Task<ServiceLog> getServiceLog();
    QCoro::Task<void> restartService();
    QCoro::Task<std::vector<std::string>> getDataSources();
    // A list holding the service's one DNS server.
    QCoro::Task<std::vector<std::string>> getDnsServers();
    // Sends the first server; an empty list fails with std::invalid_argument.
    QCoro::Task<void> setDnsServers(std::vector<std::string> servers);
    QCoro::Task<std::string> getRefreshPeriod();
    QCoro::Task<void> setRefreshPeriod(std::string period);
    QCoro::Task<int> getMaxAutoReconnect();
    // "latest", "current", "future" and "eol".
    QCoro::Task<std::map<std::string, std::vector<models::DrevikVersion>>> getAllReleaseVersion();

    // Nodes.
    QCoro::Task<std::vector<models::DrevikNode>> getListSnodes();
    QCoro::Task<std::vector<models::DrevikNode>> getListMaster();
    QCoro::Task<std::vector<models::DrevikNode>> getListHolo();

    // Routes.
    QCoro::Task<std::vector<models::DrevikRoute>> getAllRoutes();
    // None when the service knows no such route.
    QCoro::Task<std::optional<models::DrevikRoute>> getRoute(int routeId);
    QCoro::Task<RouteStartResponse> startPrivacyRoute(models::DrevikRouteConstraint constraint);
    QCoro::Task<RouteStartResponse> startTunnelRoute(models::DrevikTenantAccess service);
    QCoro::Task<RouteStartResponse> startTunnelRouteWithConstraints(
        models::DrevikAnonymisationServiceConstraint settings);
    QCoro::Task<RouteStartResponse> startPrivacyRouteFromConfig(
        models::DrevikPlatformRouteConstraint rule);
    QCoro::Task<void> stopRoute(int routeId);
    QCoro::Task<void> stopRoutes(int routeId);
    // Asks for every route, then stops them all at once; completes when every stop has answered
    // and fails with the first failure. Stops that worked are not undone.
    QCoro::Task<void> stopAllRoutes();
    QCoro::Task<void> restartRoute(int routeId);
    QCoro::Task<void> restartApServiceRoute(int routeId);
    QCoro::Task<void> clearInactiveRoutes();
    QCoro::Task<models::AutoReconnectStatus> getAutoReconnectStatus(int routeId);

    // Stored route settings of the modes.
    QCoro::Task<std::optional<models::DrevikRouteConstraint>> getAccessRoute();
    QCoro::Task<void> setAccessRoute(models::SetPlatformConstraintCommand command,
                                     std::optional<models::DrevikRouteConstraint> constraint);
    QCoro::Task<models::OrderedMap<int, models::DrevikPlatformRouteConstraint>> getPlatformRoute();
    QCoro::Task<void> setPlatformRoute(
        std::variant<ModifyPlatformRouteRequest, DeletePlatformRouteRequest> request);
    QCoro::Task<models::OrderedMap<std::string, models::DrevikAnonymisationServiceConstraint>>
    getAPServiceRoute();
    QCoro::Task<void> setAPServiceRoute(
        models::SetPlatformConstraintCommand command,
        std::optional<models::DrevikAnonymisationServiceConstraint> constraint = std::nullopt,
        std::optional<std::string> key = std::nullopt);
    QCoro::Task<std::optional<models::BrellocRouteConstraint>> getBrellocRoute();
    QCoro::Task<void> setBrellocRoute(models::BrellocRouteConstraint constraint);
    QCoro::Task<void> saveApplicationMode(models::ApplicationMode mode);
    QCoro::Task<models::ApplicationMode> getApplicationMode();
    QCoro::Task<models::AutoRetryParams> getAutoRetryParams();
    QCoro::Task<models::AutoRetryParams> getAPServiceAutoRetryParams();
    QCoro::Task<models::AutoRetryParams> getInvAccessAutoRetryParams();
    QCoro::Task<void> setAutoRetryParams(models::AutoRetryParams params,
                                         models::AutoRetrySettingType type);
    QCoro::Task<void> setAPServiceAutoRetryParams(models::AutoRetryParams params,
                                                  models::AutoRetrySettingType type);
    QCoro::Task<void> setInvAccessAutoRetryParams(models::AutoRetryParams params,
                                                  models::AutoRetrySettingType type);

    // Destination rules of the platform mode.
    QCoro::Task<std::vector<models::DrevikPlatformDestinationConstraints>> parseDestinationFilter(
        int count, std::vector<std::string> lines);
    QCoro::Task<std::vector<std::string>> serialiseDestinationFilters(
        std::vector<models::DrevikPlatformDestinationConstraints> filters);

    // Gateway mode.
    QCoro::Task<bool> startBrellocWithDataSources(int count, std::vector<std::string> dataSources);
    QCoro::Task<bool> setStopBrellocMode();

    // Platform account.
    QCoro::Task<PlatformSigninResponse> userSignin(std::string email, std::string password);
    QCoro::Task<PlatformSigninResponse> userResponseMFA(std::string mfaId, std::string code);
    QCoro::Task<models::SSOSession> userSSOLogin(std::string email);
    QCoro::Task<SSOGetTokenResponse> userSSOGetToken(std::string sessionId);
    QCoro::Task<void> userSignout();
    QCoro::Task<models::DrevikUser> getCurrentUser();
    QCoro::Task<models::DrevikDeviceInfo> getCurrentDevice();
    QCoro::Task<std::vector<models::DrevikTenantAccess>> getUserInvisibleServices();
    QCoro::Task<void> setToken(std::string token);
    QCoro::Task<std::optional<std::string>> getToken();

    // Local web-authentication users.
    QCoro::Task<std::vector<models::WebAuthCredentials>> getAllAuthUser();
    QCoro::Task<void> addAuthUser(models::WebAuthCredentials user);
    QCoro::Task<void> deleteAuthUser(std::string username);
    QCoro::Task<void> changeAuthUserPassword(std::string username, std::string oldHash,
                                             std::string newHash);

    // Logs.
    QCoro::Task<models::TrafficLog> getTrafficLogs(std::int64_t start, std::int64_t end);
    QCoro::Task<std::vector<models::ActionLog>> getActionLogs();
    QCoro::Task<std::string> getActionLogFilePath();
    QCoro::Task<void> setActionLogFilePath(std::string path);

signals:
    // The service closed its end. Emitted before the client resets itself, so the application
    // can mark the crash before the subscribers are dropped.
    void linkLost();

private:
    // Logs the request (secrets masked), sends it, waits for its answer and logs the answer
    // (masked).
    QCoro::Task<MethodAnswer> _makeRPCRequest(RPCProcedureName name, models::Json body);
    // The request's answer as the record its type names, or the failure the answer carries
    // (RPCClientCall.h). A request and its record are paired once, in the request's type.
    template <typename Request>
    QCoro::Task<std::unique_ptr<typename Request::Answer>> send(const Request& request);
    template <typename Answer>
    QCoro::Task<std::unique_ptr<Answer>> call(RPCProcedureName name, models::Json body);

    void dispatchEvent(const models::Json& body);
    void onLinkLost();

    std::optional<std::string> basePath_;
    ServiceLink* newLink();

    QPointer<ServiceLink> link_;
    // The link openAhead() began, until a start takes it.
    QPointer<ServiceLink> openedAhead_;
    // Bumped by every start, stop and reset, so that what an older link still delivers is dropped.
    std::uint64_t generation_ = 0;
    bool running_ = false;
    ErrorTexts errorTexts_ = englishErrorText;
    TransportFactory transportFactory_;
    EventSource<UserRouteEventArgs> routeEvents_{"route events"};
    EventSource<TokenManagerEventArgs> tokenEvents_{"token events"};
    EventSource<DataConsumptionEventArgs> consumptionEvents_{"data-consumption events"};
};

}  // namespace drevik::link
