/*
 * Carries out the control tool's commands inside the running window and sends the answers back as
 * JSON lines. A request is decoded in handle, served by a detached coroutine, and then either
 * answered once or, when it listens, answered again on each visible change. Commands that affect
 * what pages show go through the window's own controllers; the rest go to the shared command
 * runner. The coroutines that drive controllers take a ticket from epoch_ before their first wait
 * and pass each wait through it.
 */
#include "app/ControlChannel.h"

#include <nlohmann/json.hpp>

#include "drevikctl/CtlExit.h"
#include "drevikctl/CtlFormat.h"
#include "drevikctl/HopChoice.h"
#include "drevikctl/SignalWait.h"
#include "exchange/RulesFile.h"
#include "link/RPCClient.h"
#include "link/core/LinkError.h"
#include "models/JsonDecodeError.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/AppContext.h"
#include "providers/AuthProvider.h"
#include "providers/BrellocProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/InvisibleServiceProvider.h"
#include "providers/RootView.h"
#include "providers/SignInFlows.h"
#include "providers/TokenValidityProvider.h"
#include "runtime/Detached.h"
#include "runtime/log/Logger.h"

namespace drevik::app {
namespace {

using ctl::CtlAnswer;
using ctl::CtlExit;

// Builds a failure answer: nothing for standard output, and the error text ended with a newline.
CtlAnswer answerOf(CtlExit code, const QString& error) {
    return {int(code), {}, error + QLatin1Char('\n')};
}

// dump() without an indent writes no line breaks, so one answer is exactly one line. The flag
// tells the reader whether more lines follow.
QByteArray lineOf(const CtlAnswer& answer, bool last) {
    return QByteArray::fromStdString(answer.toJson(last).dump());
}

}  // namespace

// The runner shares the window's service link and gets a callback that drops its text, since here
// only the returned answer counts. Changes of the global state and of the sign-in both become
// stateChanged, which wakes listen and the bus interface.
ControlChannel::ControlChannel(providers::AppContext& context, QObject* parent)
    : QObject(parent), context_(context), commands_(context.rpc(), [](const QString&) {}) {
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &ControlChannel::stateChanged);
    connect(&context.auth(), &providers::AuthProvider::changed, this,
            &ControlChannel::stateChanged);
}

void ControlChannel::handle(const QByteArray& request,
                            runtime::SingleInstance::CommandReply reply) {
    // With exceptions switched off, text that is not JSON becomes a discarded value instead of
    // throwing here. Decoding errors are then handled in one place, the catch below.
    const models::Json json = models::Json::parse(
        request.constData(), request.constData() + request.size(), nullptr, false);
    ctl::CtlRequest parsed;
    try {
        parsed = ctl::CtlRequest::fromJson(json);
    } catch (const models::JsonDecodeError& error) {
        log::logger().warning(std::string("A control request that is none: ") + error.what());
        reply(
            lineOf(answerOf(CtlExit::usage, QStringLiteral("The window cannot read the command.")),
                   true),
            true);
        return;
    }
    // Logged before the next line moves the request away.
    log::logger().info("The control tool asked for: " + parsed.command.toStdString());
    runtime::runDetached(serve(std::move(parsed), std::move(reply)), "control command");
}

// Takes both parameters by value so that they live in this coroutine's frame. listen and answer
// only hold a reference to the request, which stays valid because this frame waits for them.
QCoro::Task<void> ControlChannel::serve(ctl::CtlRequest request,
                                        runtime::SingleInstance::CommandReply reply) {
    if (request.listen) {
        co_await listen(request, reply);
        co_return;
    }
    const CtlAnswer answer = co_await this->answer(request);
    reply(lineOf(answer, true), true);
}

QCoro::Task<CtlAnswer> ControlChannel::answer(const ctl::CtlRequest& request) {
    // Handled before the link is checked, so the status can be told even while the window has no
    // connection to the service.
    if (request.command == QStringLiteral("status")) {
        const ctl::StatusSnapshot now = snapshot();
        CtlAnswer answer = ctl::doneAnswer(request, now.toText(), now.toJson());
        // A check changes only the exit code; the text and JSON of the status are still delivered.
        if (request.check && !now.connected()) {
            answer.exitCode = int(CtlExit::failed);
        }
        co_return answer;
    }
    if (!context_.rpc().isStarted()) {
        co_return answerOf(CtlExit::unreachable,
                           QStringLiteral("The client window is not connected to the service."));
    }
    // The commands the window carries out through its controllers, so its pages show them; the
    // others change nothing a page shows and run with the tool's own runner.
    struct ThroughWindow {
        QLatin1String command;
        bool needsSignIn;
        QCoro::Task<CtlAnswer> (ControlChannel::*carryOut)(const ctl::CtlRequest&);
    };
    // Command names are compared whole, so "hops" does not match "hops set". A new command that
    // changes what a page shows needs a row here, or it falls through to the runner and bypasses
    // the controllers.
    static const ThroughWindow kThroughWindow[] = {
        {QLatin1String("connect"), true, &ControlChannel::connectAccess},
        {QLatin1String("disconnect"), false, &ControlChannel::disconnectAll},
        {QLatin1String("gateway start"), true, &ControlChannel::switchGateway},
        {QLatin1String("gateway stop"), true, &ControlChannel::switchGateway},
        {QLatin1String("rules list"), true, &ControlChannel::throughPlatform},
        {QLatin1String("rules connect"), true, &ControlChannel::throughPlatform},
        {QLatin1String("rules disconnect"), true, &ControlChannel::throughPlatform},
        {QLatin1String("rules import"), true, &ControlChannel::throughPlatform},
        {QLatin1String("services connect"), true, &ControlChannel::throughServices},
        {QLatin1String("services disconnect"), true, &ControlChannel::throughServices},
        {QLatin1String("hops"), true, &ControlChannel::throughAccess},
        {QLatin1String("hops set"), true, &ControlChannel::throughAccess},
        {QLatin1String("login"), false, &ControlChannel::throughAuth},
        {QLatin1String("logout"), false, &ControlChannel::throughAuth},
    };
    // Only the entry's values are kept: nothing may point into the table across a wait.
    bool needsSignIn = false;
    QCoro::Task<CtlAnswer> (ControlChannel::*carryOut)(const ctl::CtlRequest&) = nullptr;
    // Each name occurs once in the table, so running on after a match cannot overwrite it.
    for (const ThroughWindow& path : kThroughWindow) {
        if (request.command == path.command) {
            needsSignIn = path.needsSignIn;
            carryOut = path.carryOut;
        }
    }
    // No row matched. The runner gets the command without the sign-in test below, which applies to
    // table commands only.
    if (!carryOut) {
        co_return co_await commands_.carryOut(request);
    }
    if (needsSignIn && !signedIn()) {
        co_return answerOf(CtlExit::notSignedIn, QStringLiteral("Not signed in."));
    }
    // The co_await has to stand inside the try: an error thrown in the coroutine surfaces where it
    // is awaited. A LinkError becomes a failure answer, and other exceptions pass on to the
    // caller.
    try {
        co_return co_await (this->*carryOut)(request);
    } catch (const link::LinkError& error) {
        co_return ctl::failureAnswer(error);
    }
}

bool ControlChannel::signedIn() const {
    return context_.auth().status() == providers::AuthStatus::loggedIn;
}

// Copies the routes out of the table, so the snapshot stays as it was when the state moves on.
ctl::StatusSnapshot ControlChannel::snapshot() const {
    ctl::StatusSnapshot now;
    now.signedIn = signedIn();
    now.mode = context_.global().applicationMode();
    for (const auto& [id, route] : context_.global().routeTable()) {
        now.routes.push_back(route);
    }
    return now;
}

QCoro::Task<CtlAnswer> ControlChannel::connectAccess(const ctl::CtlRequest& request) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    providers::InvisibleAccessProvider& access = context_.invisibleAccess();
    // connectOrDisconnect is a toggle, which disconnectAll uses to stop the route, so it may be
    // called only while the route is inactive. When the route is already starting or running, the
    // command skips the toggle and just follows it.
    if (access.status() == models::UserRouteStatus::ROUTE_INACTIVE) {
        const providers::FlowOutcome outcome = co_await wanted(access.connectOrDisconnect());
        if (outcome.alert) {
            co_return refusedInWindow(*outcome.alert);
        }
    }
    // Read again after the wait, because the route exists in the table only once the start has
    // gone through.
    const std::optional<models::DrevikRoute> route = context_.global().accessRoute();
    if (!route) {
        co_return answerOf(CtlExit::failed, QStringLiteral("The access route did not start."));
    }
    co_return co_await wanted(
        commands_.followStart(request, route->id, QStringLiteral("The access route")));
}

QCoro::Task<CtlAnswer> ControlChannel::disconnectAll(const ctl::CtlRequest& request) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    providers::InvisibleAccessProvider& access = context_.invisibleAccess();
    // The same toggle as in connectAccess, guarded the other way round: on an inactive access
    // route it would start one instead of stopping anything.
    if (access.status() != models::UserRouteStatus::ROUTE_INACTIVE) {
        // The access page's disconnect: every route of the service.
        co_await wanted(access.connectOrDisconnect());
    } else {
        // Other modes may still have routes although access is inactive, so the runner's own
        // disconnect does the work.
        co_return co_await wanted(commands_.carryOut(request));
    }
    co_return ctl::doneAnswer(request, QStringLiteral("Every route was asked to stop."),
                              ctl::schemaObject());
}

// Shows the alert in the window and returns the same text to the tool. Without a root view the
// tool still gets its answer.
CtlAnswer ControlChannel::refusedInWindow(const QString& alert) const {
    if (providers::RootView* view = context_.rootView()) {
        view->showAlert(alert);
    }
    return answerOf(CtlExit::failed, alert);
}

QCoro::Task<CtlAnswer> ControlChannel::switchGateway(const ctl::CtlRequest& request) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const bool start = request.command == QStringLiteral("gateway start");
    providers::BrellocProvider& gateway = context_.brelloc();
    // The page may never have been opened: its controller starts from the record the service
    // holds, with the data source and hops stored there.
    co_await wanted(gateway.fetchRouteConstraints());
    // Must follow the fetch above, so that the decision rests on the record just read.
    const bool running = gateway.routeStatus() != models::UserRouteStatus::ROUTE_INACTIVE;
    if (!start && !running) {
        // No route of the gateway's: the mode is switched off over the window's link all the same.
        co_return co_await wanted(commands_.carryOut(request));
    }
    // Toggles only when the wanted and the actual state differ. "gateway start" on an inactive
    // gateway gives true != false and switches it on; on a running one the values are equal, and
    // the code goes straight to following the route.
    if (start != running) {
        const providers::FlowOutcome outcome = co_await wanted(gateway.connectOrDisconnect());
        if (outcome.alert) {
            co_return refusedInWindow(*outcome.alert);
        }
    }
    // A stop gets here only if the gateway was running, as the idle case returned earlier, which
    // is why wasRunning can be a constant.
    if (!start) {
        models::Json json = ctl::schemaObject();
        json["wasRunning"] = true;
        co_return ctl::doneAnswer(request, QStringLiteral("The gateway was stopped."), json);
    }
    const std::optional<models::DrevikRoute> route = gateway.route();
    if (!route) {
        co_return answerOf(CtlExit::failed, QStringLiteral("The gateway's route did not start."));
    }
    co_return co_await wanted(
        commands_.followStart(request, route->id, QStringLiteral("The gateway's route")));
}

// Serves the four rules commands. Import needs only the file and returns before the page data is
// fetched; list, connect and disconnect work on the fetched rules. Import, connect and disconnect
// take their file or key from the first argument, so the request must carry one.
QCoro::Task<CtlAnswer> ControlChannel::throughPlatform(const ctl::CtlRequest& request) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    providers::AnonymisationPlatformProvider& platform = context_.anonymisationPlatform();
    if (request.command == QStringLiteral("rules import")) {
        // The result holds either the problem as text or the rules read, and a file that cannot be
        // read is refused before anything reaches the controller.
        auto read = exchange::RulesFile::read(request.arguments.constFirst());
        if (const QString* problem = std::get_if<QString>(&read)) {
            co_return ctl::unreadableRulesAnswer(request.arguments.constFirst(), *problem);
        }
        // Counted before the rules are moved into importRules, because the vector is not to be
        // read after the move.
        const std::size_t count = std::get<std::vector<exchange::RulesFile::Rule>>(read).size();
        const providers::FlowOutcome outcome = co_await wanted(platform.importRules(
            std::get<std::vector<exchange::RulesFile::Rule>>(std::move(read))));
        if (outcome.alert) {
            co_return refusedInWindow(*outcome.alert);
        }
        co_return ctl::importedAnswer(request, request.arguments.constFirst(), count);
    }
    // The page may never have been opened: the controller reads the switches a start sends and
    // the rules the service holds, as the page's first load does.
    co_await wanted(platform.fetchData());
    co_await wanted(platform.fetchRouteConstraints());
    // Asks the controller anew on each call, so it gives the current status and route, not those
    // at the time the lambda was made.
    const auto routeOf = [&platform](int key) {
        return ctl::RuleRoute{platform.routeStatusOf(key), platform.routeIdOf(key)};
    };
    if (request.command == QStringLiteral("rules list")) {
        co_return ctl::rulesAnswer(request, platform.platformRoutes(), routeOf);
    }
    // toInt gives 0 for text that is no number, so such an argument is looked up as key 0 like any
    // other.
    const int key = request.arguments.constFirst().toInt();
    if (platform.rule(key) == nullptr) {
        co_return ctl::failedAnswer(QStringLiteral("No rule has the key %1.").arg(key));
    }
    const bool start = request.command == QStringLiteral("rules connect");
    const bool running = routeOf(key).state != models::UserRouteStatus::ROUTE_INACTIVE;
    // The button toggles, so it is pressed only when the rule is not yet in the wanted state.
    // Disconnecting an idle rule therefore does nothing and still reports success.
    if (start != running) {
        // The row's own button, with what the page shows while it works.
        const providers::FlowOutcome outcome = co_await wanted(platform.connectOrDisconnect(key));
        if (outcome.alert) {
            co_return refusedInWindow(*outcome.alert);
        }
    }
    if (!start) {
        co_return ctl::doneAnswer(request, QStringLiteral("The rule's route was asked to stop."),
                                  ctl::schemaObject());
    }
    // Looked up after the toggle, since a rule that was idle gets its route id only through the
    // start.
    const std::optional<int> routeId = platform.routeIdOf(key);
    if (!routeId) {
        co_return answerOf(CtlExit::failed, QStringLiteral("The rule's route did not start."));
    }
    co_return co_await wanted(
        commands_.followStart(request, *routeId, QStringLiteral("The rule's route")));
}

QCoro::Task<CtlAnswer> ControlChannel::throughServices(const ctl::CtlRequest& request) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    providers::InvisibleServiceProvider& services = context_.invisibleService();
    // The page may never have been opened: its list is read as its first load reads it.
    co_await wanted(services.fetchData(false));
    // The service is given by name in the first argument, which must be present. The controller
    // works with ids, so the name is resolved against the freshly read list.
    const QString name = request.arguments.constFirst();
    const std::optional<models::DrevikTenantAccess> service =
        ctl::serviceCalled(services.services(), name);
    if (!service) {
        co_return ctl::unknownServiceAnswer(name);
    }
    const bool start = request.command == QStringLiteral("services connect");
    const bool running = services.statusOf(service->id) != models::UserRouteStatus::ROUTE_INACTIVE;
    // As with the rules, the toggle is skipped when the service is already in the wanted state: a
    // repeated connect only follows the existing route.
    if (start != running) {
        // The row's own button, with what the page shows while it works.
        const providers::FlowOutcome outcome =
            co_await wanted(services.connectOrDisconnect(*service));
        if (outcome.alert) {
            co_return refusedInWindow(*outcome.alert);
        }
    }
    if (!start) {
        co_return ctl::doneAnswer(request, QStringLiteral("The service's route was asked to stop."),
                                  ctl::schemaObject());
    }
    // Fetched after the toggle; an empty result means that no route came out of the start, and
    // there is nothing to follow.
    const std::optional<models::DrevikRoute> route = services.routeOf(service->id);
    if (!route) {
        co_return answerOf(CtlExit::failed, QStringLiteral("The service's route did not start."));
    }
    co_return co_await wanted(
        commands_.followStart(request, route->id, QStringLiteral("The service's route")));
}

QCoro::Task<CtlAnswer> ControlChannel::throughAccess(const ctl::CtlRequest& request) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    providers::InvisibleAccessProvider& access = context_.invisibleAccess();
    if (request.command == QStringLiteral("hops")) {
        // What the access page shows; read as its first load reads it if it never loaded.
        if (!access.constraintLoaded()) {
            co_await wanted(access.fetchData());
        }
        co_return ctl::hopsAnswer(request, access.routeConstraint());
    }
    const ctl::HopChoice choice = ctl::HopChoice::parse(request.arguments);
    // A choice that cannot be parsed is a usage error and is answered before anything is fetched
    // or changed.
    if (!choice.problem.isEmpty()) {
        co_return answerOf(CtlExit::usage, choice.problem);
    }
    // The pools the page offers and the hops the service holds, read as the page's load does.
    co_await wanted(access.fetchData());
    // Needs the fetch above: the choice is judged against the node pool of its role and the
    // constraints now in force. Only a choice that passes is stored.
    if (std::optional<CtlAnswer> refusal = ctl::hopRefusal(
            request, choice, access.nodePool(choice.role), access.routeConstraint())) {
        co_return *refusal;
    }
    const providers::FlowOutcome outcome =
        co_await wanted(access.setNodeConstraint(choice.role, choice.constraint));
    if (outcome.alert) {
        co_return refusedInWindow(*outcome.alert);
    }
    co_return ctl::hopStoredAnswer(request, choice);
}

QCoro::Task<CtlAnswer> ControlChannel::throughAuth(const ctl::CtlRequest& request) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    if (request.command == QStringLiteral("logout")) {
        // The top bar's sign-out: the routes stop and the window shows the sign-in page.
        co_await wanted(context_.tokenValidity().signout());
        co_return ctl::signedInAnswer(request, false);
    }
    // Runs on the token as it was given, before the sign-in flow starts; the surrounding blanks
    // are cut only in the sign-in call.
    if (std::optional<CtlAnswer> refusal = ctl::tokenRefusal(request.token)) {
        co_return *refusal;
    }
    // The sign-in card's token sign-in: the user is loaded and the window leaves the sign-in page.
    providers::SignInFlows flows(context_);
    const providers::SignInOutcome outcome =
        co_await wanted(flows.signInWithToken(request.token.trimmed().toStdString()));
    // Any outcome other than signedIn is a refusal, and its text goes to both the window and the
    // tool.
    if (outcome.kind != providers::SignInOutcome::Kind::signedIn) {
        co_return refusedInWindow(outcome.text);
    }
    co_return ctl::signedInAnswer(request, true);
}

QCoro::Task<void> ControlChannel::listen(const ctl::CtlRequest& request,
                                         runtime::SingleInstance::CommandReply reply) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // Starts empty, so the first pass sends the current state at once and the tool need not wait
    // for a change.
    QByteArray last;
    for (;;) {
        const ctl::StatusSnapshot now = snapshot();
        const QByteArray line = lineOf(ctl::doneAnswer(request, now.toText(), now.toJson()), false);
        // One line per change the tool can see, not per redraw of the window.
        if (line != last) {
            // A false result from reply ends the listening. It is noticed only when a line is
            // sent, so an unchanged state keeps the coroutine waiting until the next visible
            // change.
            if (!reply(line, false)) {
                co_return;
            }
            last = line;
        }
        // After waking, the loop takes a new snapshot instead of relying on anything carried by
        // the signal, so each line is complete in itself.
        co_await wanted(ctl::nextEmission(this, &ControlChannel::stateChanged));
    }
}

}  // namespace drevik::app
