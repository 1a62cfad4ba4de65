/*
 * Runs one request against the service and turns the outcome into an exit code with text or JSON.
 * run opens the link and hands over to carryOut, which calls dispatch and converts link errors
 * into answers; dispatch picks the command's coroutine by name. The commands here share the client
 * rpc_ and keep no state of their own between calls. Answers and refusals are built by free
 * functions that take their data as arguments and need no link.
 */
#include "drevikctl/ServiceCommands.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <utility>

#include "drevikctl/CtlExit.h"
#include "drevikctl/CtlFormat.h"
#include "drevikctl/HopChoice.h"
#include "drevikctl/RouteWatch.h"
#include "link/LinkClosedError.h"
#include "link/RPCClient.h"
#include "link/api/DrevikAPIException.h"
#include "link/core/RPCTransportConnectError.h"
#include "models/TokenType.h"

namespace drevik::ctl {
namespace {

using models::UserRouteStatus;
using namespace std::chrono_literals;

// Used when a request asks to wait but names no timeout.
constexpr std::chrono::seconds kDefaultWait = 30s;

QString fromStd(const std::string& text) {
    return QString::fromStdString(text);
}

CtlAnswer answerOf(CtlExit code, const QString& error) {
    // Standard output stays empty, so a script that reads it never takes an error for a result.
    return {int(code), {}, error + QLatin1Char('\n')};
}

}  // namespace

CtlAnswer doneAnswer(const CtlRequest& request, const QString& text, models::Json json) {
    if (request.json) {
        // dump() without an indent writes a single line, so each JSON answer, and each state that
        // listen() prints, takes exactly one line.
        return {int(CtlExit::done), fromStd(json.dump()) + QLatin1Char('\n'), {}};
    }
    // Text that already ends with a newline is left alone, so the list from hopsAnswer gains no
    // blank line; "Signed in." gets its newline here.
    return {
        int(CtlExit::done), text.endsWith(QLatin1Char('\n')) ? text : text + QLatin1Char('\n'), {}};
}

CtlAnswer failedAnswer(const QString& reason) {
    return answerOf(CtlExit::failed, reason);
}

// Keeps only a reference to the client, which must outlive this object and its running coroutines.
ServiceCommands::ServiceCommands(link::RPCClient& rpc, std::function<void(const QString&)> print)
    : rpc_(rpc), print_(std::move(print)) {}

ServiceCommands::~ServiceCommands() = default;

// Only a failed connect is caught here. Link errors of the command itself are already answers when
// carryOut returns, so stop() closes the link after a refused command as well.
QCoro::Task<CtlAnswer> ServiceCommands::run(CtlRequest request) {
    try {
        co_await rpc_.start();
    } catch (const link::RPCTransportConnectError& error) {
        co_return answerOf(CtlExit::unreachable,
                           QStringLiteral("The service cannot be reached: %1").arg(error.what()));
    }
    CtlAnswer answer = co_await carryOut(std::move(request));
    rpc_.stop();
    co_return answer;
}

// Takes the request by value: this coroutine's frame owns it, while dispatch and the commands hold
// references to it across their suspensions.
QCoro::Task<CtlAnswer> ServiceCommands::carryOut(CtlRequest request) {
    try {
        // The await has to stand inside the try, because the command's exception surfaces there.
        co_return co_await dispatch(request);
    } catch (const link::LinkError& error) {
        co_return failureAnswer(error);
    }
}

// Tests the kinds in turn: a failed connect and a closed link both mean unreachable, an answer
// with ERR_AUTH_REQUIRED means not signed in, and whatever is left is a plain failure with the
// error's own message. The pointer form of dynamic_cast gives null on a mismatch, so no test
// throws.
CtlAnswer failureAnswer(const link::LinkError& error) {
    if (const auto* unreachable = dynamic_cast<const link::RPCTransportConnectError*>(&error)) {
        return answerOf(
            CtlExit::unreachable,
            QStringLiteral("The service cannot be reached: %1").arg(unreachable->what()));
    }
    if (dynamic_cast<const link::LinkClosedError*>(&error) != nullptr) {
        return answerOf(CtlExit::unreachable,
                        QStringLiteral("The service closed the link before it answered."));
    }
    const auto* answered = dynamic_cast<const link::DrevikAPIException*>(&error);
    if (answered != nullptr && answered->code() == link::DrevikAPIError::ERR_AUTH_REQUIRED) {
        return answerOf(CtlExit::notSignedIn,
                        QStringLiteral("Not signed in: %1").arg(fromStd(error.userMessage())));
    }
    return failedAnswer(fromStd(error.userMessage()));
}

// Compares the full command name, second word included, so "hops" and "hops set" are separate
// entries. A name outside the list ends in a usage answer without any procedure call.
QCoro::Task<CtlAnswer> ServiceCommands::dispatch(const CtlRequest& request) {
    const QString& command = request.command;
    if (command == QStringLiteral("status")) {
        // With `listen` set, `check` has no effect, since listen() does not read it.
        co_return co_await (request.listen ? listen(request) : status(request));
    }
    if (command == QStringLiteral("connect")) {
        co_return co_await connect(request);
    }
    if (command == QStringLiteral("disconnect")) {
        co_return co_await disconnect(request);
    }
    if (command == QStringLiteral("hops")) {
        co_return co_await hops(request);
    }
    if (command == QStringLiteral("hops set")) {
        co_return co_await setHop(request);
    }
    if (command == QStringLiteral("login")) {
        co_return co_await login(request);
    }
    if (command == QStringLiteral("logout")) {
        co_return co_await logout(request);
    }
    if (command == QStringLiteral("rules list")) {
        co_return co_await listRules(request);
    }
    if (command == QStringLiteral("rules connect")) {
        co_return co_await connectRule(request);
    }
    if (command == QStringLiteral("rules disconnect")) {
        co_return co_await disconnectRule(request);
    }
    if (command == QStringLiteral("rules export")) {
        co_return co_await exportRules(request);
    }
    if (command == QStringLiteral("rules import")) {
        co_return co_await importRules(request);
    }
    if (command == QStringLiteral("logs traffic")) {
        co_return co_await trafficLog(request);
    }
    if (command == QStringLiteral("logs actions")) {
        co_return co_await actionLog(request);
    }
    if (command == QStringLiteral("report save")) {
        co_return co_await saveReport(request);
    }
    if (command == QStringLiteral("services list")) {
        co_return co_await listServices(request);
    }
    if (command == QStringLiteral("services connect")) {
        co_return co_await connectService(request);
    }
    if (command == QStringLiteral("services disconnect")) {
        co_return co_await disconnectService(request);
    }
    if (command == QStringLiteral("gateway start")) {
        co_return co_await startGateway(request);
    }
    if (command == QStringLiteral("gateway stop")) {
        co_return co_await stopGateway(request);
    }
    co_return answerOf(CtlExit::usage, QStringLiteral("Unknown command '%1'.").arg(command));
}

// Asks whether there is a name, not whether it is filled: an account with an empty name still
// counts as signed in.
QCoro::Task<bool> ServiceCommands::isSignedIn() {
    co_return (co_await signedInName()).has_value();
}

// Holding a token is not enough: its type decides whether the service is asked for the user or the
// device, and only that answer shows that the token is accepted. A missing, empty or unknown token
// gives none without the second question.
QCoro::Task<std::optional<std::string>> ServiceCommands::signedInName() {
    const std::optional<std::string> token = co_await rpc_.getToken();
    if (!token || token->empty()) {
        co_return std::nullopt;
    }
    try {
        switch (models::checkTokenType(*token)) {
            case models::TokenType::userToken:
                co_return (co_await rpc_.getCurrentUser()).name;
            case models::TokenType::deviceToken:
                co_return (co_await rpc_.getCurrentDevice()).name;
            case models::TokenType::unknown:
                break;
        }
    } catch (const link::LinkError& error) {
        // A token the service no longer accepts signs nobody in; a broken link is still a
        // failure of the command.
        if (!error.isServiceAnswer()) {
            throw;
        }
    }
    co_return std::nullopt;
}

// The questions go out one after another, so a route may change between them; an error in one
// gives up the whole snapshot.
QCoro::Task<StatusSnapshot> ServiceCommands::readStatus() {
    StatusSnapshot snapshot;
    snapshot.signedIn = co_await isSignedIn();
    snapshot.mode = co_await rpc_.getApplicationMode();
    snapshot.routes = co_await rpc_.getAllRoutes();
    co_return snapshot;
}

QCoro::Task<CtlAnswer> ServiceCommands::status(const CtlRequest& request) {
    const StatusSnapshot snapshot = co_await readStatus();
    CtlAnswer answer = doneAnswer(request, snapshot.toText(), snapshot.toJson());
    // The output is the same with or without `check`; only the exit code tells a script that there
    // is no connection.
    if (request.check && !snapshot.connected()) {
        answer.exitCode = int(CtlExit::failed);
    }
    co_return answer;
}

QCoro::Task<CtlAnswer> ServiceCommands::listen(const CtlRequest& request) {
    // The first object is the state now; each route event then gives one more, read after it.
    RouteWatch watch(rpc_);
    // Counts the events answered so far, one per round. If three events come while a state is
    // being read, the next three waits return at once and three more states are printed, so no
    // event is skipped.
    std::uint64_t seen = 0;
    // The loop has no exit of its own; a link error thrown by readStatus ends it and becomes the
    // answer in carryOut.
    for (;;) {
        const StatusSnapshot snapshot = co_await readStatus();
        print_(doneAnswer(request, snapshot.toText(), snapshot.toJson()).standardOutput);
        co_await watch.waitForEventAfter(seen);
        ++seen;
    }
}

QCoro::Task<CtlAnswer> ServiceCommands::connect(const CtlRequest& request) {
    const std::vector<models::DrevikRoute> routes = co_await rpc_.getAllRoutes();
    // Only the routes are filled in, as accessRoute() is all that is asked of this snapshot.
    StatusSnapshot before;
    before.routes = routes;
    if (const auto access = before.accessRoute();
        access && access->status != UserRouteStatus::ROUTE_INACTIVE) {
        // Already on its way: the wait, if asked for, follows that route.
        co_return co_await followStart(request, access->id, QStringLiteral("The access route"));
    }
    // Mode and connection settings go out before the start, because the settings are meant for the
    // next route and would come too late for this one.
    co_await rpc_.saveApplicationMode(models::ApplicationMode::invisibleAccess);
    co_await useConnectionSettings(co_await rpc_.getInvAccessAutoRetryParams());
    // Without a stored access route, the start uses a default constraint.
    const models::DrevikRouteConstraint constraint =
        (co_await rpc_.getAccessRoute()).value_or(models::DrevikRouteConstraint{});
    if (constraint.hasDuplicatedNodes()) {
        co_return failedAnswer(QStringLiteral("Two hops of the access route name the same node."));
    }
    const link::RouteStartResponse answer = co_await rpc_.startPrivacyRoute(constraint);
    co_return co_await followStart(request, answer.routeId, QStringLiteral("The access route"));
}

QCoro::Task<void> ServiceCommands::useConnectionSettings(models::AutoRetryParams params) {
    models::DrevikSDKConnSettings settings;
    settings.autoReconnect = params.autoRetry;
    settings.killSwitch = params.killSwitch;
    co_await rpc_.setConnectionSettings(settings);
}

// `request` and `what` are references held across suspensions, so they must live until the task is
// done; connect() awaits it in the same expression that creates its temporary string.
QCoro::Task<CtlAnswer> ServiceCommands::followStart(const CtlRequest& request, int routeId,
                                                    const QString& what) {
    models::Json json = schemaObject();
    json["routeId"] = routeId;
    if (!request.wait) {
        json["state"] = std::string(toString(UserRouteStatus::PENDING_START));
        co_return doneAnswer(
            request, QStringLiteral("%1 is starting (route %2).").arg(what).arg(routeId), json);
    }
    // Commands of a window may overlap: each wait follows the events with a watch of its own,
    // begun before the service is asked, so no event between the two is missed.
    RouteWatch watch(rpc_);
    // What the service says now, in case the route settled before the watch saw an event.
    const std::optional<models::DrevikRoute> now = co_await rpc_.getRoute(routeId);
    // A route the service does not know counts as inactive, so the wait ends at once as stopped,
    // unless the watch already holds an event for that route.
    const std::optional<UserRouteStatus> known =
        now ? std::optional(now->status) : std::optional(UserRouteStatus::ROUTE_INACTIVE);
    const std::chrono::seconds timeout =
        request.timeoutSeconds ? std::chrono::seconds(*request.timeoutSeconds) : kDefaultWait;
    // Three outcomes: nullopt when time ran out, false when the route stopped, true when it
    // connected. The empty case must be handled before *active is read. With timeoutSeconds at 5,
    // a route that stays pending is reported after 5 seconds.
    const std::optional<bool> active = co_await watch.waitForRoute(routeId, known, timeout);
    if (!active) {
        co_return failedAnswer(QStringLiteral("%1 was not connected after %2 seconds.")
                                   .arg(what)
                                   .arg(timeout.count()));
    }
    if (!*active) {
        co_return failedAnswer(QStringLiteral("%1 stopped before it connected.").arg(what));
    }
    json["state"] = std::string(toString(UserRouteStatus::ROUTE_ACTIVE));
    co_return doneAnswer(
        request, QStringLiteral("%1 is connected (route %2).").arg(what).arg(routeId), json);
}

QCoro::Task<CtlAnswer> ServiceCommands::disconnect(const CtlRequest& request) {
    // Every route of the service, as the window's disconnect does.
    co_await rpc_.stopAllRoutes();
    // This confirms the request only; nothing here waits for the routes to become inactive.
    co_return doneAnswer(request, QStringLiteral("Every route was asked to stop."), schemaObject());
}

CtlAnswer hopsAnswer(const CtlRequest& request, const models::DrevikRouteConstraint& constraint) {
    models::Json list = models::Json::array();
    QString text;
    // Text and JSON are built in the same pass, so both list the hops in the order of kNodeRoles.
    for (const models::NodeRole role : models::kNodeRoles) {
        list.push_back(HopChoice::toJson(role, constraint.at(role)));
        text += HopChoice::toText(role, constraint.at(role)) + QLatin1Char('\n');
    }
    models::Json json = schemaObject();
    json["hops"] = std::move(list);
    return doneAnswer(request, text, std::move(json));
}

// `stored` is a copy, so trying the choice in it leaves the caller's constraint alone; setHop
// applies the choice itself once no refusal came.
std::optional<CtlAnswer> hopRefusal(const CtlRequest& request, const HopChoice& choice,
                                    const std::vector<models::DrevikNode>& pool,
                                    models::DrevikRouteConstraint stored) {
    if (!choice.isOffered(pool)) {
        // value() gives an empty string for a missing word instead of failing. For the words holo,
        // country and DE the message says that no node for the holo hop fits 'DE'.
        return failedAnswer(QStringLiteral("No node for the %1 hop fits '%2'.")
                                .arg(request.arguments.value(0), request.arguments.value(2)));
    }
    // Only the one hop changes; the others and start-on-boot stay as stored.
    stored.at(choice.role) = choice.constraint;
    if (stored.hasDuplicatedNodes()) {
        return failedAnswer(QStringLiteral("Another hop already names that node."));
    }
    return std::nullopt;
}

CtlAnswer hopStoredAnswer(const CtlRequest& request, const HopChoice& choice) {
    models::Json json = schemaObject();
    json["hop"] = HopChoice::toJson(choice.role, choice.constraint);
    return doneAnswer(request, HopChoice::toText(choice.role, choice.constraint), json);
}

// Surrounding whitespace, such as the newline that ends piped input, is dropped before both tests.
// An empty token is a usage error, one of unknown type a failure.
std::optional<CtlAnswer> tokenRefusal(const QString& token) {
    const std::string trimmed = token.trimmed().toStdString();
    if (trimmed.empty()) {
        return answerOf(CtlExit::usage, QStringLiteral("No token came on standard input."));
    }
    if (models::checkTokenType(trimmed) == models::TokenType::unknown) {
        return failedAnswer(QStringLiteral("This is not a user or device token."));
    }
    return std::nullopt;
}

CtlAnswer signedInAnswer(const CtlRequest& request, bool signedIn) {
    models::Json json = schemaObject();
    json["signedIn"] = signedIn;
    return doneAnswer(
        request, signedIn ? QStringLiteral("Signed in.") : QStringLiteral("Signed out."), json);
}

QCoro::Task<CtlAnswer> ServiceCommands::hops(const CtlRequest& request) {
    co_return hopsAnswer(
        request, (co_await rpc_.getAccessRoute()).value_or(models::DrevikRouteConstraint{}));
}

QCoro::Task<CtlAnswer> ServiceCommands::setHop(const CtlRequest& request) {
    const HopChoice choice = HopChoice::parse(request.arguments);
    // The hop's pool as the window offers it: entry and slave hops from one list, the master and
    // the exit hop each from their own.
    std::vector<models::DrevikNode> pool;
    if (choice.role == models::NodeRole::master) {
        pool = co_await rpc_.getListMaster();
    } else if (choice.role == models::NodeRole::holo) {
        pool = co_await rpc_.getListHolo();
    } else {
        pool = co_await rpc_.getListSnodes();
    }
    // setAccessRoute takes the whole constraint, not one hop, so the stored one is read first and
    // changed; starting from a fresh one would reset the other hops.
    models::DrevikRouteConstraint constraint =
        (co_await rpc_.getAccessRoute()).value_or(models::DrevikRouteConstraint{});
    if (std::optional<CtlAnswer> refusal = hopRefusal(request, choice, pool, constraint)) {
        co_return *refusal;
    }
    constraint.at(choice.role) = choice.constraint;
    co_await rpc_.setAccessRoute(models::SetPlatformConstraintCommand::add, constraint);
    co_return hopStoredAnswer(request, choice);
}

QCoro::Task<CtlAnswer> ServiceCommands::login(const CtlRequest& request) {
    if (std::optional<CtlAnswer> refusal = tokenRefusal(request.token)) {
        co_return *refusal;
    }
    // Trimmed again, because tokenRefusal checks a trimmed copy and returns only its verdict.
    co_await rpc_.setToken(request.token.trimmed().toStdString());
    // A setToken that returns is not taken as proof: the service is asked whose token it is, and
    // its refusal there leads to the failure below.
    if (!co_await isSignedIn()) {
        co_return failedAnswer(QStringLiteral("The service did not accept the token."));
    }
    co_return signedInAnswer(request, true);
}

QCoro::Task<CtlAnswer> ServiceCommands::logout(const CtlRequest& request) {
    co_await rpc_.userSignout();
    co_return signedInAnswer(request, false);
}

}  // namespace drevik::ctl
