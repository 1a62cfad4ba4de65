/*
 * Runs the simulated service: it holds the state, routes, accounts and endpoints and turns
 * requests into answers. A received line goes through handleLine, where faults can step in, to
 * router_ and the procedure groups, and the reply leaves through answers_; events go straight to
 * endpoints_ instead. The constructor connects the signals and registers the groups, which loading
 * depends on, and start() then loads the state before it opens the endpoints. A restart keeps the
 * same objects: it closes the endpoints, loads again and listens after a pause.
 */
#include "sim/SimService.h"

#include <QDateTime>
#include "sim/logs/SeededHistory.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "config/BuildConfig.h"
#include "runtime/log/Logger.h"
#include "sim/BoundedJson.h"
#include "sim/SimListening.h"
#include "sim/logs/SeededHistory.h"
#include "sim/procedures/AccountProcedures.h"
#include "sim/procedures/AutoRetryProcedures.h"
#include "sim/procedures/DestinationFilterProcedures.h"
#include "sim/procedures/GatewayProcedures.h"
#include "sim/procedures/LogProcedures.h"
#include "sim/procedures/NodeProcedures.h"
#include "sim/procedures/RouteProcedures.h"
#include "sim/procedures/ServiceSettingsProcedures.h"
#include "sim/procedures/StoredRouteProcedures.h"
#include "sim/procedures/WebUserProcedures.h"
#include "sim/state/StateDefaults.h"

namespace drevik::sim {

namespace {
// How long the endpoints stay closed during a restart, so that the client meets a real outage.
constexpr int kRestartPauseMs = 1000;

// End-of-life wins when both flags are given.
ReleaseCatalogue::Stance stanceOf(const SimOptions& options) {
    if (options.endOfLife) {
        return ReleaseCatalogue::Stance::endOfLife;
    }
    return options.newerRelease ? ReleaseCatalogue::Stance::newer
                                : ReleaseCatalogue::Stance::current;
}
}  // namespace

// The initialisers read options_ because the parameter has been moved from by then. Members are
// built in the order the class declares them, not in the order of this list, so options_ has to be
// declared ahead of those that use it, and the same holds for the other members passed on here.
SimService::SimService(SimOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      buildId_(options_.buildId.toStdString()),
      preBootError_(options_.preBootError
                        ? std::optional<std::string>(options_.preBootError->toStdString())
                        : std::nullopt),
      state_(options_.dataDir, StateDefaults::document(options_.dataDir)),
      routes_(
          network_,
          [this] {
              // Read at each call, so a changed setting counts without rebuilding the engine. A
              // missing value or one that is no integer gives 5.
              const Json& maximum = state_.service("maxAutoReconnect");
              return maximum.is_number_integer() ? maximum.get<int>() : 5;
          },
          RouteTiming{options_.routeDelayMs, options_.retryDelayMs, options_.chaosRatePerHour}),
      accounts_(options_.demo),
      tokens_(state_, accounts_, options_.tokenLifetimeSeconds),
      session_(state_, tokens_),
      ssoPage_(sso_, accounts_),
      services_(accounts_.tenantId(), accounts_.tenantName(), options_.extraServices),
      releases_(std::string(config::applicationVersion()), stanceOf(options_)),
      actions_(options_.dataDir + "/action-logs"),
      recorder_(actions_, routes_, state_, session_, accounts_, services_, clock_),
      refresher_(routes_, state_, recorder_, options_.refreshTimeScale),
      traffic_(options_.dataDir, routes_, clock_, options_.trafficRateKBps,
               options_.trafficLogLimit),
      consumption_(traffic_, options_.monthlyLimitGB),
      webUsers_(state_, options_.demo.webAdminPassword),
      web_(webUsers_),
      endpoints_(options_.rpcPath),
      answers_(endpoints_, faults_),
      context_{options_, state_,   network_,  routes_,   accounts_, tokens_,   session_, mfa_,
               sso_,     ssoPage_, services_, releases_, log_,      recorder_, *this,    gateway_} {
    log_.install();
    connect(&endpoints_, &SimEndpoints::lineReceived, this, &SimService::handleLine);
    connect(&endpoints_, &SimEndpoints::clientConnected, this,
            [] { log::logger().info("drevikd-sim: client connected"); });
    connect(&endpoints_, &SimEndpoints::clientDisconnected, this,
            [] { log::logger().info("drevikd-sim: client disconnected"); });
    connect(&routes_, &RouteEngine::statusChanged, this,
            [this](int id, models::UserRouteStatus status) {
                // The client learns of the change first: its pages wait for this event, while
                // the logs below read stored settings that may fail on a hand-edited state.
                Json body = Json::object();
                body["type"] = "UserRouteStatus";
                body["routeId"] = id;
                body["status"] = std::string(models::toString(status));
                pushEvent(body);
                traffic_.routeChanged(id, status);
                // The watch is built on traffic_, so it is updated after the traffic side has
                // taken in the change.
                consumption_.update();
                recorder_.routeChanged(id, status);
                refresher_.routeChanged(id, status);
            });
    connect(&consumption_, &ConsumptionWatch::thresholdCrossed, this,
            [this](const Json& body) { pushEvent(body); });
    // Queued: the event follows the answer of the request that changed the token.
    connect(
        &session_, &PlatformSession::validityChanged, this,
        [this](bool valid) {
            Json body = Json::object();
            body["type"] = "UserTokenStatus";
            body["isTokenValid"] = valid;
            pushEvent(body);
        },
        Qt::QueuedConnection);
    faults_.exitAfter(options_.exitAfterRequests);
    registerGroups();
}

// Open traffic runs are closed first. The flush has to come before close(), which drops the client
// and with it any lines still waiting to be written.
SimService::~SimService() {
    traffic_.closeAll();
    endpoints_.flush();
    endpoints_.close();
}

void SimService::registerGroups() {
    auto settings = std::make_unique<ServiceSettingsProcedures>(context_);
    // The plain pointer is taken before the unique_ptr moves into groups_. It stays good
    // afterwards, because the move and any growth of the list leave the object itself in place;
    // groups_ remains the owner.
    settings_ = settings.get();
    auto routes = std::make_unique<RouteProcedures>(context_);
    routeProcedures_ = routes.get();
    groups_.push_back(std::move(settings));
    groups_.push_back(std::move(routes));
    groups_.push_back(std::make_unique<AutoRetryProcedures>(context_));
    groups_.push_back(std::make_unique<NodeProcedures>(context_));
    groups_.push_back(std::make_unique<StoredRouteProcedures>(context_));
    groups_.push_back(std::make_unique<AccountProcedures>(context_));
    groups_.push_back(std::make_unique<GatewayProcedures>(context_));
    groups_.push_back(std::make_unique<DestinationFilterProcedures>());
    groups_.push_back(std::make_unique<LogProcedures>(context_, actions_, traffic_));
    groups_.push_back(std::make_unique<WebUserProcedures>(webUsers_, web_));
    for (const auto& group : groups_) {
        group->registerIn(router_);
    }
}

// Each file gets a second chance: if its contents throw, they are discarded and the step is
// repeated on fresh data. A second failure goes on to the caller.
void SimService::loadState() {
    try {
        traffic_.load();
    } catch (const std::exception& error) {
        traffic_.store().discard(QString("holds values of the wrong shape (") + error.what() + ")");
        traffic_.load();
    }
    state_.load();
    try {
        applyState();
    } catch (const std::exception& error) {
        // A hand-edited file can be valid JSON and still hold values of the wrong shape deep
        // inside; the service starts fresh rather than stopping on it.
        state_.discard(QString("holds values of the wrong shape (") + error.what() + ")");
        applyState();
    }
}

// Can run twice within one load and again on a restart, so its steps have to bear repetition,
// including after a first pass that broke off halfway. It uses settings_, hence registerGroups()
// must have run.
void SimService::applyState() {
    const Json& actionLogPath = state_.service("actionLogPath");
    // An empty path or a value that is no string leaves the log directory as it is.
    if (actionLogPath.is_string() && !actionLogPath.get<std::string>().empty()) {
        actions_.setDirectory(QString::fromStdString(actionLogPath.get<std::string>()));
    }
    webUsers_.ensureAdministrator();
    settings_->applySdkConfig();
    session_.watchExpiry();
}

// Loading comes first so that the first request already meets the stored state. When the endpoints
// cannot open, it returns before the web pages listen or a route starts.
bool SimService::start(QString& reason) {
    loadState();
    if (!endpoints_.listen(reason)) {
        return false;
    }
    ssoPage_.listen(options_.ssoPort);
    web_.listen(options_.webPort);
    startRoutesOnBoot();
    consumption_.update();
    return true;
}

// Catching here keeps one bad stored route from failing the whole start. After a restart this runs
// inside a timer callback, and an exception must not travel from there through Qt's event loop.
void SimService::startRoutesOnBoot() {
    try {
        routeProcedures_->startOnBoot();
    } catch (const std::exception& error) {
        log::logger().error(std::string("drevikd-sim: a stored route cannot start: ") +
                            error.what());
    }
}

void SimService::pushEvent(const Json& body) {
    Json envelope = Json::object();
    // A new id, since an event answers no request.
    envelope["reqId"] = link::newRequestId();
    envelope["type"] = "event";
    envelope["data"] = body;
    envelope["errorClass"] = nullptr;
    // An indent of -1 keeps the envelope on a single line, and line breaks inside strings are
    // escaped, as a line-based protocol needs. The replace handler swaps invalid UTF-8 for a
    // substitute character where dump() would otherwise throw.
    endpoints_.sendLine(envelope.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Sent as a line of its own, so the client still finds where it ends and fails only at parsing it.
void SimService::sendGarbage() {
    endpoints_.sendLine("this is not an envelope {\"reqId\":");
}

Json SimService::status() const {
    Json routes = Json::array();
    for (const SimRoute* route : routes_.routes()) {
        Json entry = routes_.toJson(*route);
        entry["origin"] = route->request.origin;
        routes.push_back(entry);
    }
    Json token = Json::object();
    // The token's text stays out of the report. The two flags can differ: a stored token that
    // yields no identity shows as stored but not valid.
    token["stored"] = !session_.storedToken().empty();
    token["valid"] = session_.identity().has_value();
    Json status = Json::object();
    status["client"] = endpoints_.hasClient();
    status["buildId"] = buildId_;
    status["ssoPort"] = ssoPage_.port();
    status["webPort"] = web_.port();
    status["token"] = token;
    status["routes"] = routes;
    Json gateway = Json::object();
    gateway["on"] = gateway_.on();
    gateway["dataSources"] = gateway_.dataSources();
    gateway["routeId"] = gateway_.routeId() ? Json(*gateway_.routeId()) : Json(nullptr);
    status["gateway"] = gateway;
    return status;
}

// The checks run from the envelope inwards. Without a string reqId there is nothing to address an
// answer to, so such a line is only logged, cut to 200 bytes, and does not count towards the
// exit-after limit. Every later refusal is answered under the request's id.
void SimService::handleLine(const std::string& line) {
    bool tooDeep = false;
    const Json request = BoundedJson::parse(line, tooDeep);
    if (!request.is_object() || !request.contains("reqId") || !request["reqId"].is_string()) {
        log::logger().warning("drevikd-sim: dropping a line that is no request: " +
                              line.substr(0, 200));
        return;
    }
    if (faults_.countRequest()) {
        log::logger().info("drevikd-sim: exiting on this request, as asked");
        std::fflush(stdout);
        // _Exit skips destructors and stream flushing, so the client sees the link break without
        // an answer, as in a crash. That is why standard output is flushed by hand just before;
        // otherwise the last log lines could be lost.
        std::_Exit(3);
    }
    const std::string reqId = request["reqId"].get<std::string>();
    const auto procedure = request.find("procedure");
    // A missing name and one that is no string both become empty, and one check further down
    // refuses them.
    const std::string name =
        procedure != request.end() && procedure->is_string() ? procedure->get<std::string>() : "";
    // Taken now rather than when answering, because the client may have been replaced by the time
    // a late answer is ready.
    const quint64 generation = endpoints_.generation();
    // Captures copies, since a procedure may keep this callback and use it after handleLine has
    // returned. The refusals below use it too, so they can be delayed like ordinary answers.
    const auto answer = [this, reqId, name, generation](SimReply reply) {
        Json envelope = Json::object();
        envelope["reqId"] = reqId;
        envelope["type"] = "procedure";
        envelope["data"] = std::move(reply.data);
        envelope["errorClass"] = reply.errorClass ? Json(*reply.errorClass) : Json(nullptr);
        std::string text = envelope.dump(-1, ' ', false, Json::error_handler_t::replace);
        // The delay is looked up when the answer is ready, not when the request came in. The timer
        // is tied to this object, so a waiting answer is dropped if the service is destroyed
        // first.
        if (const int delay = faults_.delayFor(name); delay > 0) {
            QTimer::singleShot(delay, this, [this, text = std::move(text), generation] {
                answers_.send(text, generation);
            });
        } else {
            answers_.send(std::move(text), generation);
        }
    };
    if (tooDeep) {
        log::logger().warning("drevikd-sim: a request nested too deeply");
        answer(SimReply::generic("Invalid request: nested deeper than " +
                                 std::to_string(BoundedJson::kMaxDepth) + " levels"));
        return;
    }
    const auto type = request.find("type");
    // A request without a type is accepted; only a type that is present and different is refused.
    if (type != request.end() && (!type->is_string() || type->get<std::string>() != "procedure")) {
        log::logger().warning("drevikd-sim: a request whose type is not procedure");
        answer(SimReply::generic("Invalid request: \"type\" must be \"procedure\""));
        return;
    }
    if (name.empty()) {
        log::logger().warning("drevikd-sim: a request without a procedure name");
        answer(SimReply::generic("Invalid request: \"procedure\" is missing"));
        return;
    }
    log::logger().debug("drevikd-sim: <- " + name);
    // Comes after the checks, so a malformed request does not use up an injected failure. The
    // router is not reached, so the procedure has no effect.
    if (auto injected = faults_.takeFailure(name)) {
        log::logger().info("drevikd-sim: " + name + " fails as asked");
        answer(std::move(*injected));
        return;
    }
    const auto data = request.find("data");
    // Missing and null data both reach the procedure as an empty object; other values, even those
    // that are no object, are passed on unchanged.
    router_.dispatch(name, data == request.end() || data->is_null() ? Json::object() : *data,
                     answer);
}

void SimService::reverseNext(int count) {
    faults_.reverseNext(count);
    // Zero ends the reversal, so answers still held back are sent now instead of staying held.
    if (count == 0) {
        answers_.releaseHeld();
    }
}

// The gateway counts its failing starts outside faults_ and has to be reset separately. Held
// answers go last, once no fault is set any more.
void SimService::clearFaults() {
    gateway_.failNextStarts(0);
    faults_.clear();
    answers_.releaseHeld();
}

// The zero timer fires after the current handler has returned to the event loop, so an answer
// given in that handler is written first. It does not wait for an answer that is being delayed.
void SimService::restartAfterAnswer() {
    QTimer::singleShot(0, this, &SimService::restart);
}

// Written lines are flushed before the endpoints close, and traffic runs are closed while the
// routes still exist. The single sign-on page and the web interface are not touched and keep their
// ports.
void SimService::restart() {
    log::logger().info("drevikd-sim: restarting");
    endpoints_.flush();
    endpoints_.close();
    traffic_.closeAll();
    routes_.forgetAll();
    loadState();
    QTimer::singleShot(kRestartPauseMs, this, [this] {
        QString reason;
        if (!endpoints_.listen(reason)) {
            log::logger().error("drevikd-sim: cannot reopen the endpoints: " +
                                reason.toStdString());
            emit quitRequested(1);
            return;
        }
        // Logged once the endpoints are open, so whoever waits for this text can connect straight
        // away.
        log::logger().info(kRestartedLine);
        startRoutesOnBoot();
    });
}

// Waits for the answer as a restart does. The signal only asks for the exit and carries 0, against
// 1 for a failed reopening.
void SimService::shutdownAfterAnswer() {
    QTimer::singleShot(0, this, [this] {
        log::logger().info("drevikd-sim: shutting down, as asked");
        endpoints_.flush();
        emit quitRequested(0);
    });
}

// Returns an error text, or nothing on success; summary is filled only after both logs have taken
// their part.
std::optional<std::string> SimService::seedHistory(int days, int runsPerDay, std::string& summary) {
    // From the whole minute, so a pinned clock gives the same history whenever it is written.
    constexpr qint64 kMinuteMs = 60'000;
    // Integer division drops the seconds: 125000 ms becomes 2 minutes and so 120000 ms.
    const SeededHistory history =
        SeededHistory::make(days, runsPerDay, clock_.nowMs() / kMinuteMs * kMinuteMs);
    if (!actions_.addHistory(history.actions)) {
        return "cannot write the action log";
    }
    if (!traffic_.addHistory(history.runs)) {
        return "cannot write the traffic log";
    }
    summary = std::to_string(history.actions.size()) + " actions, " +
              std::to_string(history.runs.size()) + " runs";
    return std::nullopt;
}

}  // namespace drevik::sim
