/*
 * Drives the gateway through the service: a start stores the mode and the connection settings,
 * switches the gateway mode on, starts a privacy route and writes that route into the record, and
 * a stop undoes this from the route backwards. The record names the route, but its live status
 * comes from the shared route table. Edits of the record all pass through changeRecord, which
 * sends first and adopts afterwards. Awaits go through epoch tickets, and reset() makes those
 * handed out earlier stale.
 */
#include "providers/BrellocProvider.h"

#include <QPointer>
#include <QScopeGuard>

#include <algorithm>

#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "link/core/LinkError.h"
#include "models/DrevikSDKConnSettings.h"
#include "providers/AppContext.h"
#include "providers/FailurePolicy.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "runtime/Detached.h"
#include "runtime/DrevikPreferences.h"
#include "runtime/log/Logger.h"

namespace drevik::providers {

using models::BrellocRouteConstraint;
using models::DrevikNodeConstraint;
using models::DrevikRouteConstraint;
using models::NodeRole;
using models::UserRouteStatus;

BrellocProvider::BrellocProvider(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

UserRouteStatus BrellocProvider::routeStatus() const {
    const auto current = route();
    return current ? current->status : UserRouteStatus::ROUTE_INACTIVE;
}

// The record's copy of the route supplies only the id; the table supplies the current state. The
// result is a copy, so later changes of the table do not reach it.
std::optional<models::DrevikRoute> BrellocProvider::route() const {
    if (!brellocConstraint_.drevikRoute) {
        return std::nullopt;
    }
    const models::DrevikRoute* known =
        context_.global().routeTable().find(brellocConstraint_.drevikRoute->id);
    return known ? std::optional(*known) : std::nullopt;
}

void BrellocProvider::readSwitches() {
    autoRetry_ = runtime::DrevikPreferences::storedAutoReconnect();
    killSwitch_ = runtime::DrevikPreferences::storedKillSwitch();
}

// The single fields are read before the record is moved away; moving first would leave them
// reading an emptied record.
void BrellocProvider::adoptRecord(BrellocRouteConstraint record) {
    dataSource_ = record.dataSource;
    routerTrafficCapture_ = record.isRoutertrafficEnabled;
    routeConstraint_ = record.drevikRouteConstraint.value_or(DrevikRouteConstraint{});
    brellocConstraint_ = std::move(record);
}

QCoro::Task<void> BrellocProvider::fetchRouteConstraints() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    emit changed();
    try {
        // If the count is 3 here and an edit raises it to 4 during the read, the comparison below
        // fails and the answer is dropped, as it may predate that edit.
        const std::uint64_t changesBefore = userChanges_;
        auto stored = co_await wanted(context_.rpc().getBrellocRoute());
        if (stored && userChanges_ == changesBefore) {
            adoptRecord(std::move(*stored));
        }
        // Runs even when the stored record was absent or dropped, since the switches do not come
        // from the service.
        readSwitches();
        emit changed();
    } catch (const std::exception& error) {
        log::logger().error(std::string("Unexpected exception: ") + error.what());
    }
}

QCoro::Task<void> BrellocProvider::fetchData() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    emit changed();
    // One after the other: when the data sources fail to load, the node lists are not asked for.
    co_await wanted(loadDataSourcePool());
    co_await wanted(context_.invisibleAccess().fetchData());
    emit changed();
}

QCoro::Task<void> BrellocProvider::loadDataSourcePool() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    std::vector<std::string> sources = co_await wanted(context_.rpc().getDataSources());
    // The router's traffic is chosen with its own check box, never from the list.
    std::erase(sources, std::string(kLocalTrafficCapture));
    dataSourcePool_ = std::move(sources);
    emit changed();
}

QCoro::Task<std::optional<BrellocRouteConstraint>> BrellocProvider::loadRouteConstraint() {
    co_return co_await context_.rpc().getBrellocRoute();
}

QCoro::Task<FlowOutcome> BrellocProvider::connectOrDisconnect() {
    // A second press reports success without doing anything, so no alert appears for it.
    if (busy_) {
        co_return FlowOutcome::done();
    }
    busy_ = true;
    // Cleared however the flow ends, unless this object went with it.
    const auto release = qScopeGuard([alive = QPointer<BrellocProvider>(this)] {
        if (alive) {
            alive->busy_ = false;
            emit alive->changed();
        }
    });
    // Any other status leads to a stop, including that of a route still being set up. A route the
    // table does not know counts as inactive and leads to a start.
    if (routeStatus() == UserRouteStatus::ROUTE_INACTIVE) {
        co_return co_await startGateway();
    }
    co_return co_await stopGateway();
}

QCoro::Task<FlowOutcome> BrellocProvider::startGateway() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const auto texts = context_.locale().translations();
    link::RPCClient& rpc = context_.rpc();
    GlobalProvider& global = context_.global();
    emit changed();
    std::optional<QString> alert;
    try {
        // The service stores the mode first; the shared application mode follows only once that
        // has succeeded.
        co_await wanted(rpc.saveApplicationMode(mode()));
        global.setApplicationMode(mode());

        // Checked before the gateway mode is switched on, so a refusal leaves no gateway running
        // without a route.
        if (routeConstraint_.hasDuplicatedNodes()) {
            emit changed();
            co_return FlowOutcome::refused(texts.error().errorYouHaveDuplicatedNodes());
        }
        emit changed();
        models::DrevikSDKConnSettings settings;
        settings.autoReconnect = autoRetry_;
        settings.killSwitch = killSwitch_;
        // The switches live in local preferences, so they must reach the service before the route
        // starts.
        co_await wanted(rpc.setConnectionSettings(settings));

        // The alert is filled through the reference while this coroutine waits, so the variable
        // outlives its use there.
        const bool startedNow = co_await wanted(setBrellocMode(alert));

        // The constraints the service holds win over the ones here, so the route starts with what
        // was actually stored.
        if (const auto stored = co_await wanted(loadRouteConstraint());
            stored && stored->drevikRouteConstraint) {
            routeConstraint_ = *stored->drevikRouteConstraint;
        }
        // Copied back so that storing the record with its new route below sends the same
        // constraints the route was started with.
        brellocConstraint_.drevikRouteConstraint = routeConstraint_;

        // Only this start's own answer counts: a route started after a failed start would run
        // with no gateway feeding it and still show as connected.
        if (startedNow) {
            const link::RouteStartResponse answer =
                co_await wanted(rpc.startPrivacyRoute(routeConstraint_));
            log::logger().debug("routeInfo = " + answer.toJson().dump());
            log::logger().info("Brelloc started");
            // The route's first events may have overtaken this answer.
            if (!global.routeTable().find(answer.routeId)) {
                // Without this entry routeStatus() would answer ROUTE_INACTIVE, and the next press
                // would start a second route instead of stopping this one.
                global.putRoute(
                    models::DrevikRoute::pending(answer.routeId, models::DrevikMode::privacy));
            }
            // A failure to store the record does not undo the start: the route keeps running and
            // only the alert is returned.
            if (auto failed = co_await wanted(updateRouteDetails(answer.routeId))) {
                alert = failed;
            }
            emit changed();
        }
    } catch (const link::LinkError&) {
        alert = failures::alertText(context_, "Starting the gateway");
    }
    // Ends a start that reset() has overtaken before it can signal or hand back an outdated alert.
    wanted.throwIfAbandoned();
    emit changed();
    co_return alert ? FlowOutcome::refused(*alert) : FlowOutcome::done();
}

QCoro::Task<bool> BrellocProvider::setBrellocMode(std::optional<QString>& alert) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const auto texts = context_.locale().translations();
    std::vector<std::string> sources;
    if (!dataSource_.empty()) {
        sources.push_back(dataSource_);
    }
    if (routerTrafficCapture_) {
        sources.emplace_back(kLocalTrafficCapture);
    }
    // With a data source chosen and router traffic on, the count is 2; with neither, the service
    // gets 0 and an empty list.
    const int count = int(sources.size());
    try {
        const bool started =
            co_await wanted(context_.rpc().startBrellocWithDataSources(count, sources));
        // Changes only when an answer arrives; a failed request leaves the previous value.
        brellocStarted_ = started;
        if (!started) {
            log::logger().error("The service did not start the gateway mode");
            alert = texts.error().unknownErrorPleaseTryAgain();
        }
        co_return started;
    } catch (const link::LinkError&) {
        alert = failures::alertText(context_, "Starting the gateway mode");
    }
    co_return false;
}

QCoro::Task<std::optional<QString>> BrellocProvider::updateRouteDetails(int routeId) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // Put into the record before it is stored, so even when storing fails a later stop finds the
    // id here.
    brellocConstraint_.drevikRoute =
        models::DrevikRoute::pending(routeId, models::DrevikMode::privacy);
    try {
        co_await wanted(saveRouteLocally());
    } catch (const link::LinkError&) {
        co_return failures::alertText(context_, "Keeping the gateway's route in its record");
    }
    emit changed();
    co_return std::nullopt;
}

QCoro::Task<FlowOutcome> BrellocProvider::stopGateway() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    link::RPCClient& rpc = context_.rpc();
    emit changed();
    try {
        // No route to stop when the gateway never got one; the mode is switched off all the same.
        if (brellocConstraint_.drevikRoute) {
            // If this fails, the record still carries the route, so the stop can be tried again
            // with the same id.
            co_await wanted(rpc.stopRoutes(brellocConstraint_.drevikRoute->id));
        }
        brellocConstraint_.drevikRoute.reset();
        // The answer says whether a gateway was running; either way none runs now.
        if (!co_await wanted(rpc.setStopBrellocMode())) {
            log::logger().info("No gateway was running to stop");
        }
        brellocStarted_ = false;
        log::logger().info("Brelloc stopped");
        // Stores the record without its route, so that a later load does not bring the stopped one
        // back.
        co_await wanted(saveRouteLocally());
    } catch (const link::LinkError&) {
        emit changed();
        co_return failures::refused(context_, "Stopping the gateway");
    }
    emit changed();
    co_return FlowOutcome::done();
}

QCoro::Task<void> BrellocProvider::saveRouteLocally() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    co_await wanted(context_.rpc().setBrellocRoute(brellocConstraint_));
    emit changed();
}

// Two quick edits show the order: the first sends data source A and leaves it in sending_; the
// second builds on that, so its record holds A and its own change. When the first answer arrives
// the count is 2 but its own number is 1, so sending_ stays; the second answer clears it.
QCoro::Task<FlowOutcome> BrellocProvider::changeRecord(
    std::function<void(BrellocRouteConstraint&)> change) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // Raised before the request goes out, so a load already reading the record sees that its
    // answer is outdated.
    ++userChanges_;
    BrellocRouteConstraint record = sending_.value_or(brellocConstraint_);
    change(record);
    sending_ = record;
    const std::uint64_t sent = userChanges_;
    try {
        co_await wanted(context_.rpc().setBrellocRoute(record));
    } catch (const link::LinkError&) {
        // Everything shows again what the service holds.
        sending_.reset();
        emit changed();
        co_return failures::refused(context_, "Storing the gateway's settings");
    }
    if (userChanges_ == sent) {
        sending_.reset();
    }
    BrellocRouteConstraint current = brellocConstraint_;
    // The change runs a second time, on the record as it is now, because adopting the sent copy
    // would overwrite a route update that arrived during the request. It must therefore give the
    // same result on either record.
    change(current);
    adoptRecord(std::move(current));
    emit changed();
    co_return FlowOutcome::done();
}

QCoro::Task<FlowOutcome> BrellocProvider::setDataSourceConstraint(std::string source) {
    co_return co_await changeRecord(
        [source](BrellocRouteConstraint& record) { record.dataSource = source; });
}

QCoro::Task<FlowOutcome> BrellocProvider::setRouterTrafficCapture(bool on) {
    co_return co_await changeRecord(
        [on](BrellocRouteConstraint& record) { record.isRoutertrafficEnabled = on; });
}

QCoro::Task<FlowOutcome> BrellocProvider::setStartOnBoot(bool on) {
    co_return co_await changeRecord(
        [on](BrellocRouteConstraint& record) { record.startOnBoot = on; });
}

QCoro::Task<FlowOutcome> BrellocProvider::setNodeConstraint(NodeRole role,
                                                            DrevikNodeConstraint constraint) {
    co_return co_await changeRecord([this, role, constraint](BrellocRouteConstraint& record) {
        // Starts from the full set of hops, so that only the given role changes. A record without
        // constraints takes those currently in use as its base.
        DrevikRouteConstraint hops = record.drevikRouteConstraint.value_or(routeConstraint_);
        hops.at(role) = constraint;
        record.drevikRouteConstraint = hops;
    });
}

void BrellocProvider::setAutoRetry(bool on) {
    autoRetry_ = on;
    if (!on) {
        // Turning auto retry on again does not bring the kill switch back.
        killSwitch_ = false;
        runtime::DrevikPreferences::setKillSwitch(false);
    }
    runtime::DrevikPreferences::setAutoReconnect(on);
    emit changed();
}

void BrellocProvider::setKillSwitch(bool on) {
    killSwitch_ = on;
    runtime::DrevikPreferences::setKillSwitch(on);
    emit changed();
}

DrevikNodeConstraint BrellocProvider::nodeConstraint(NodeRole role) const {
    if (brellocConstraint_.drevikRouteConstraint) {
        return brellocConstraint_.drevikRouteConstraint->at(role);
    }
    return routeConstraint_.at(role);
}

std::optional<std::string> BrellocProvider::connectedNodeIP(NodeRole role) const {
    const auto current = route();
    if (!current) {
        return std::nullopt;
    }
    return models::addressAt(*current, role);
}

QCoro::Task<void> BrellocProvider::onStatusChanged(std::optional<models::DrevikRoute> changed) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    if (!changed) {
        co_return;
    }
    // Only the presence of a stored record matters; its contents are not adopted, so edits made
    // here survive the event.
    const auto stored = co_await wanted(loadRouteConstraint());
    // Only the route the record carries once the read is back: an event read before a stop
    // must not bring the stopped route back into the record, nor another route's event become
    // the gateway's.
    const auto& carried = brellocConstraint_.drevikRoute;
    if (stored && carried && carried->id == changed->id) {
        brellocConstraint_.drevikRoute = *changed;
    }
    // The parameter hides the signal of the same name, hence the explicit this.
    emit this->changed();
}

QCoro::Task<void> BrellocProvider::clearReadyState() {
    readSwitches();
    InvisibleAccessProvider& access = context_.invisibleAccess();
    // The call only toggles, so the panel's state is checked first; otherwise a closed panel would
    // open.
    if (access.showCustomNodes()) {
        access.toggleCustomNodes();
    }
    emit changed();
    co_return;
}

void BrellocProvider::reset() {
    // An abandoned change never reaches the lines that clear this, and the next edit would build
    // on a record that was never confirmed.
    sending_.reset();
    epoch_.advance();
}

}  // namespace drevik::providers
