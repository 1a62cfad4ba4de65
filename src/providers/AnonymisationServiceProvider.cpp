/*
 * Keeps one settings entry per listed service, keyed by service id, and starts and stops each
 * service's tunnel route through the RPC client. A load rebuilds the entries from the current
 * service list and lays the settings already held or stored over it. An entry names its route by
 * id, while the status used for questions comes from the global provider's route table, so the two
 * are joined at each lookup. Table entries can be replaced during any wait, so the coroutines copy
 * what they need or look the key up again afterwards. Longer flows take an epoch ticket before
 * their first wait, and reset advances the epoch to end them.
 */
#include "providers/AnonymisationServiceProvider.h"

#include <QCoro/QCoroTimer>

#include <chrono>

#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "link/api/DrevikSDKException.h"
#include "link/core/LinkError.h"
#include "models/AutoRetryParams.h"
#include "models/DrevikSDKConnSettings.h"
#include "providers/AppContext.h"
#include "providers/FailurePolicy.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/routes/DataSourcePool.h"
#include "providers/routes/RouteSelection.h"
#include "runtime/Detached.h"
#include "runtime/log/Logger.h"

namespace drevik::providers {

using models::DrevikNodeConstraint;
using models::DrevikRoute;
using models::DrevikRouteConstraint;
using models::DrevikTenantAccess;
using models::NodeRole;
using models::SetPlatformConstraintCommand;
using models::UserRouteStatus;

namespace {

// Between the starts of the ticked services, so the service is not asked for all at once.
constexpr std::chrono::milliseconds kMultirouteStagger{100};

}  // namespace

// The switches receive one function that stores their values and one that notifies, so they need
// not know this class. The waiting flags likewise get a time limit and a callback that only
// notifies. The context is held and captured by reference, so it must outlive the provider.
AnonymisationServiceProvider::AnonymisationServiceProvider(AppContext& context, QObject* parent)
    : QObject(parent),
      context_(context),
      switches_(
          context,
          [&context](models::AutoRetryParams params, models::AutoRetrySettingType type) {
              return context.rpc().setAPServiceAutoRetryParams(params, type);
          },
          [this] { emit changed(); }),
      waitingForStatus_(context.timings().waitingTimeout,
                        [this](const std::string&) { emit changed(); }) {}

// The id passed here is the service's own id; onStatusChanged clears the flag under the same id.
void AnonymisationServiceProvider::startWaiting(const std::string& serviceId) {
    waitingForStatus_.start(serviceId);
    emit changed();
}

// --- Loading ---

QCoro::Task<void> AnonymisationServiceProvider::fetchData(bool refreshScreen) {
    // Taken before the first wait, so that it belongs to the connection this load began under. A
    // ticket taken after a wait could already belong to the epoch that followed a reset.
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // A quiet refresh leaves the page usable with what it has. A full load that throws leaves
    // ready_ false, because only the last lines of this method set it again.
    ready_ = !refreshScreen;
    emit changed();
    link::RPCClient& rpc = context_.rpc();
    co_await wanted(context_.invisibleAccess().fetchData());
    std::vector<DrevikTenantAccess> services = co_await wanted(rpc.getUserInvisibleServices());
    std::vector<std::string> pool = co_await wanted(loadDataSourcePool(rpc));
    const models::AutoRetryParams params = co_await wanted(rpc.getAPServiceAutoRetryParams());
    // The three answers are collected in locals first, so a failure in one of those requests
    // leaves the held services and data sources as they were. The list must be in place before the
    // mapping below, which reads services_.
    services_ = std::move(services);
    dataSourcePool_ = std::move(pool);
    if (refreshScreen) {
        // The table, and with it every edit and start, is offered only once the stored settings
        // are here: a save built on the defaults would write them over the stored ones.
        co_await wanted(fetchRouteConstraints());
    } else {
        // The settings already held are laid over the new list, without asking for the stored
        // ones.
        mapServiceToConstraint();
    }
    // Comes after the settings have loaded, so a failed full load leaves the switches at their
    // previous values.
    switches_.hold(params);
    if (refreshScreen) {
        ready_ = true;
    }
    emit changed();
}

// Rebuilds the table from services_, which alone decides which keys exist. With services a and c
// listed and entries held for a and b, a keeps its settings, c gets the defaults and b is dropped.
void AnonymisationServiceProvider::mapServiceToConstraint() {
    SettingsMap mapped;
    for (const DrevikTenantAccess& service : services_) {
        Settings settings;
        // The service record comes from the fresh list and not from the old entry, so its names
        // and its active flag are current.
        settings.service = service;
        if (const Settings* old = serviceConstraints_.find(service.id)) {
            settings.tunnelRouteConstraint = old->tunnelRouteConstraint;
            settings.drevikRouteConstraint = old->drevikRouteConstraint;
            settings.route = old->route;
            settings.refreshPeriod = old->refreshPeriod;
            settings.startOnBoot = old->startOnBoot;
            settings.dataSourceFilter = old->dataSourceFilter;
            // An empty data source counts as local capture, the same default a newly listed
            // service gets.
            settings.dataSource =
                old->dataSource.empty() ? std::string(dataSources::kLocalCapture) : old->dataSource;
        } else {
            settings.tunnelRouteConstraint = DrevikRouteConstraint{};
            settings.drevikRouteConstraint = DrevikRouteConstraint{};
            settings.refreshPeriod = "Off";
            settings.startOnBoot = false;
            settings.dataSource = std::string(dataSources::kLocalCapture);
            settings.dataSourceFilter.clear();
        }
        // An old entry may lack either constraint. After these two checks each mapped entry has
        // both, automatic where nothing was set.
        if (!settings.tunnelRouteConstraint) {
            settings.tunnelRouteConstraint = DrevikRouteConstraint{};
        }
        if (!settings.drevikRouteConstraint) {
            settings.drevikRouteConstraint = DrevikRouteConstraint{};
        }
        // A stored route reads back as a privacy route.
        if (settings.route) {
            settings.route->mode = models::DrevikMode::tunnel;
        }
        mapped.insertOrAssign(service.id, std::move(settings));
    }
    // Built aside and moved in last, because the loop still reads the old entries from
    // serviceConstraints_.
    serviceConstraints_ = std::move(mapped);
}

QCoro::Task<void> AnonymisationServiceProvider::fetchRouteConstraints() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // Replaces the held settings, unsaved changes included. services_ must already be loaded: with
    // an empty list the mapping below leaves an empty table. No wait lies between the two steps,
    // so no other coroutine on this thread sees the unfiltered answer.
    serviceConstraints_ = co_await wanted(context_.rpc().getAPServiceRoute());
    // The table shows the listed services only.
    mapServiceToConstraint();
    emit changed();
}

// --- Questions ---

std::optional<int> AnonymisationServiceProvider::reportedRouteId(const std::string& key) const {
    const Settings* settings = serviceConstraints_.find(key);
    // Settings can name a route that the route table does not have. Such an id counts as no route,
    // so a result returned here is known to be in the table.
    if (!settings || !settings->route ||
        !context_.global().routeTable().find(settings->route->id)) {
        return std::nullopt;
    }
    return settings->route->id;
}

UserRouteStatus AnonymisationServiceProvider::routeStatusOf(const std::string& key) const {
    const auto id = reportedRouteId(key);
    // The id was found in the route table a moment ago and no wait lies between, so the second
    // lookup can be dereferenced without a check.
    return id ? context_.global().routeTable().find(*id)->status : UserRouteStatus::ROUTE_INACTIVE;
}

bool AnonymisationServiceProvider::isOnline(const std::string& key) const {
    const Settings* settings = serviceConstraints_.find(key);
    return settings && settings->service.active;
}

bool AnonymisationServiceProvider::isServiceActive(const std::string& key) const {
    // A route that is not inactive is enough by itself, so a service that has gone offline can
    // still be acted on while its route is up.
    return routeStatusOf(key) != UserRouteStatus::ROUTE_INACTIVE || isOnline(key);
}

std::optional<std::string> AnonymisationServiceProvider::connectedNodeIP(
    NodeRole role, const std::string& key) const {
    const auto id = reportedRouteId(key);
    if (!id) {
        return std::nullopt;
    }
    return models::addressAt(*context_.global().routeTable().find(*id), role);
}

// Asks through the settings entries, so a route that no entry names does not count here.
bool AnonymisationServiceProvider::isAnyRoutesActive() const {
    for (const auto& [key, settings] : serviceConstraints_) {
        if (routeStatusOf(key) != UserRouteStatus::ROUTE_INACTIVE) {
            return true;
        }
    }
    return false;
}

// --- Storing ---

QCoro::Task<void> AnonymisationServiceProvider::saveRouteLocally(std::string key,
                                                                 Settings settings) {
    // Despite the name, this sends the settings to the RPC side under the key and leaves
    // serviceConstraints_ alone; callers update the table themselves.
    co_await context_.rpc().setAPServiceRoute(SetPlatformConstraintCommand::add,
                                              std::move(settings), std::move(key));
}

QCoro::Task<void> AnonymisationServiceProvider::updateRouteConstraintTable(Settings settings,
                                                                           std::string key) {
    // The table shows the settings once the service holds them.
    co_await saveRouteLocally(key, settings);
    // Reached only if the save did not throw. The settings were copied into the save, since they
    // are needed again here.
    serviceConstraints_.insertOrAssign(key, std::move(settings));
    emit changed();
}

// --- Connecting ---

QCoro::Task<FlowOutcome> AnonymisationServiceProvider::connectOrDisconnect(
    std::string key, DrevikTenantAccess service, bool shouldCleanRoute) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // Kept in a local because `running` points into it.
    const auto routes = context_.global().serviceRoutes();
    // The choice between start and stop rests on the routes listed by service, not on the route id
    // in the settings. No route counts as inactive, and any status other than inactive leads to a
    // stop.
    const DrevikRoute* running = routes.find(service.id);
    const UserRouteStatus status = running ? running->status : UserRouteStatus::ROUTE_INACTIVE;
    FlowOutcome outcome;
    if (status == UserRouteStatus::ROUTE_INACTIVE) {
        try {
            // connectOrDisconnectMultipleRoutes passes false, having cleared the inactive routes
            // once for the whole round.
            if (shouldCleanRoute) {
                co_await wanted(context_.rpc().clearInactiveRoutes());
            }
            outcome = co_await wanted(connectRoute(key));
            // Looked up again, as the table may have changed during the start. connectRoute
            // reports a link failure through its outcome and does not throw it, so this save also
            // follows a refused start.
            if (const Settings* settings = serviceConstraints_.find(key)) {
                co_await wanted(saveRouteLocally(key, *settings));
            }
        } catch (const link::LinkError&) {
            outcome = failures::refused(context_, "Connecting the service");
        }
    } else if (running) {
        outcome = co_await wanted(disconnectRoute(running->id, key));
    }
    emit changed();
    co_return outcome;
}

// Works in a fixed order: application mode, duplicate check, connection settings, then the start.
// A refusal for duplicated nodes therefore comes before any route exists. An unknown key sends
// nothing and counts as done.
QCoro::Task<FlowOutcome> AnonymisationServiceProvider::connectRoute(std::string key) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const Settings* found = serviceConstraints_.find(key);
    if (!found) {
        co_return FlowOutcome::done();
    }
    // Copied before the first wait, since `found` may no longer be valid after it and the clearing
    // steps below need the id.
    const std::string serviceId = found->service.id;
    // On success the flag is still set when this coroutine ends. It goes when onStatusChanged
    // receives a route carrying this service, or when the waiting time runs out; each early exit
    // has to clear it here.
    startWaiting(serviceId);
    link::RPCClient& rpc = context_.rpc();
    GlobalProvider& global = context_.global();
    std::optional<QString> failure;
    try {
        co_await wanted(rpc.saveApplicationMode(mode()));
        // Set only once the RPC side has accepted the mode, so a refused call leaves the global
        // mode unchanged.
        global.setApplicationMode(mode());

        // The service may have left the table during the wait. There is then nothing to start, and
        // the flow ends without an alert.
        const Settings* current = serviceConstraints_.find(key);
        if (!current) {
            waitingForStatus_.clear(serviceId);
            emit changed();
            co_return FlowOutcome::done();
        }
        // A copy, because more waits follow and the entry may be replaced during them.
        Settings settings = *current;
        const std::string dataSource = settings.dataSource;
        const std::string dataSourceFilter = settings.dataSourceFilter;

        // The stored constraints take precedence over those in the table, while data source and
        // filter come from the table's entry. If the key has no stored tunnel constraint, the
        // table's constraints are used as they are.
        const SettingsMap stored = co_await wanted(rpc.getAPServiceRoute());
        const auto texts = context_.locale().translations();
        if (const Settings* saved = stored.find(key); saved && saved->tunnelRouteConstraint) {
            settings.tunnelRouteConstraint = saved->tunnelRouteConstraint;
            bool duplicated = false;
            if (saved->drevikRouteConstraint) {
                settings.drevikRouteConstraint = saved->drevikRouteConstraint;
                duplicated = settings.tunnelRouteConstraint->hasDuplicatedNodes();
            }
            duplicated = duplicated || (settings.drevikRouteConstraint &&
                                        settings.drevikRouteConstraint->hasDuplicatedNodes());
            // No route will be started, so no route event would clear the flag; it has to go here.
            if (duplicated) {
                waitingForStatus_.clear(serviceId);
                emit changed();
                co_return FlowOutcome::refused(texts.error().errorYouHaveDuplicatedNodes());
            }
        }

        // Sent ahead of the start, so the current switches are known to the RPC side before it
        // receives the route request.
        models::DrevikSDKConnSettings connection;
        connection.autoReconnect = switches_.autoRetry();
        connection.killSwitch = switches_.killSwitch();
        co_await wanted(rpc.setConnectionSettings(connection));

        // A separate object for the start request only. Its refresh period and boot flag are fixed
        // here and its route is left unset; it is never written back, so the service's own values
        // stay in its table entry.
        Settings start;
        start.service = settings.service;
        start.tunnelRouteConstraint = settings.tunnelRouteConstraint;
        start.drevikRouteConstraint = settings.drevikRouteConstraint;
        start.refreshPeriod = "Off";
        start.startOnBoot = false;
        start.dataSource = dataSource;
        start.dataSourceFilter = dataSourceFilter;
        const link::RouteStartResponse answer =
            co_await wanted(rpc.startTunnelRouteWithConstraints(start));

        // The route's first events may have overtaken this answer; a provisional entry must not
        // hide the status they brought.
        if (!global.routeTable().find(answer.routeId)) {
            DrevikRoute provisional =
                DrevikRoute::pending(answer.routeId, models::DrevikMode::tunnel);
            // The pending route is made from an id and a mode alone, so the service has to be
            // added by hand. If the answer names route 7 and the table has no route 7, this entry
            // fills the gap until an event brings the real one.
            provisional.service = settings.service;
            global.putRoute(provisional);
        }
        log::logger().debug("routeInfo = " + answer.toJson().dump());

        // Looked up afresh, since the table may have been rebuilt while the route was starting.
        if (Settings* kept = serviceConstraints_.find(key)) {
            // Has its own catch because the route has already been started: a failure here
            // concerns only storing its id and gets its own text. The table entry keeps the new
            // route either way.
            try {
                kept->route = DrevikRoute::pending(answer.routeId, models::DrevikMode::tunnel);
                // The entry is copied into the call, so `kept` is not used after the wait.
                co_await wanted(updateRouteConstraintTable(*kept, key));
            } catch (const link::LinkError&) {
                failure = failures::alertText(context_, "Keeping the service's route with it");
            }
        }
    } catch (const link::LinkError&) {
        // The flag goes whatever the failure comes to.
        waitingForStatus_.clear(serviceId);
        failure = failures::alertText(context_, "Starting the service's route");
    }
    // Needed for the inner failure, which never reaches the outer catch and so has not cleared the
    // flag yet.
    if (failure) {
        waitingForStatus_.clear(serviceId);
    }
    emit changed();
    co_return failure ? FlowOutcome::refused(*failure) : FlowOutcome::done();
}

QCoro::Task<FlowOutcome> AnonymisationServiceProvider::disconnectRoute(int routeId,
                                                                       std::string key) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    try {
        // Stopping comes first: if it is refused, the settings keep the route id and the route can
        // still be found through them.
        co_await wanted(context_.rpc().stopRoute(routeId));
        if (Settings* settings = serviceConstraints_.find(key)) {
            settings->route.reset();
            // Copied before notifying, since directly connected slots run inside the emit and may
            // change the table that `settings` points into.
            const Settings copy = *settings;
            emit changed();
            co_await wanted(saveRouteLocally(key, copy));
        }
    } catch (const link::LinkError&) {
        emit changed();
        co_return failures::refused(context_, "Stopping the service's route");
    }
    emit changed();
    co_return FlowOutcome::done();
}

QCoro::Task<FlowOutcome> AnonymisationServiceProvider::restartRoute(std::string key) {
    const auto id = reportedRouteId(key);
    // Sends nothing when the settings' route is not reported. A reported but inactive route still
    // passes if its service is online. The table is not changed here.
    if (!id || !isServiceActive(key)) {
        co_return FlowOutcome::done();
    }
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    try {
        co_await wanted(context_.rpc().restartApServiceRoute(*id));
    } catch (const link::LinkError&) {
        co_return failures::refused(context_, "Rebuilding the service's route");
    }
    co_return FlowOutcome::done();
}

QCoro::Task<FlowOutcome> AnonymisationServiceProvider::connectOrDisconnectMultipleRoutes() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // A copy, because ticks can be set or cleared while the round is waiting.
    const std::vector<std::string> keys = selectedRouteKeys_;
    if (keys.empty()) {
        co_return FlowOutcome::done();
    }
    std::optional<QString> failure;
    try {
        co_await wanted(context_.rpc().clearInactiveRoutes());
        // The first tick speaks for the whole round, as canSelectCheckbox measures later ticks
        // against it. If its route is not inactive, the routes no entry holds are stopped too. A
        // failure in this block is remembered but does not keep the ticked services from being
        // handled.
        if (routeStatusOf(keys.front()) != UserRouteStatus::ROUTE_INACTIVE) {
            co_await wanted(cleanHiddenRoutes());
        }
    } catch (const link::LinkError&) {
        failure = failures::alertText(context_, "Acting on the ticked services");
    }
    // Each start runs on by itself; the next one follows after a short pause.
    std::vector<QCoro::Task<FlowOutcome>> started;
    for (const std::string& key : keys) {
        if (const Settings* settings = serviceConstraints_.find(key)) {
            // A QCoro task runs as soon as it is called, up to its first wait, so the flows
            // overlap: three keys begin at about 0, 100 and 200 ms. Each one decides between start
            // and stop by its own service's status.
            started.push_back(connectOrDisconnect(key, settings->service, false));
            co_await wanted(QCoro::sleepFor(kMultirouteStagger));
            emit changed();
        }
    }
    // Each task is awaited, even after a failure. The alert kept is the first in ticking order,
    // not the first in time, and a failure from the clearing step above goes before them all.
    for (auto& task : started) {
        const FlowOutcome outcome = co_await std::move(task);
        if (!failure && outcome.alert) {
            failure = outcome.alert;
        }
    }
    co_return failure ? FlowOutcome::refused(*failure) : FlowOutcome::done();
}

QCoro::Task<void> AnonymisationServiceProvider::cleanHiddenRoutes() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    std::vector<int> held;
    for (const auto& [key, settings] : serviceConstraints_) {
        if (settings.route) {
            held.push_back(settings.route->id);
        }
    }
    // The ids are collected before the first stop, because the route table may change during the
    // waits and must not be iterated across them. With routes 3, 5 and 8 in the table and only 5
    // held, 3 and 8 are stopped. A link failure ends the loop and passes to the caller.
    std::vector<int> hidden;
    for (const auto& [id, route] : context_.global().routeTable()) {
        if (std::find(held.begin(), held.end(), id) == held.end()) {
            hidden.push_back(id);
        }
    }
    for (const int id : hidden) {
        log::logger().warning("Stop hidden route with id " + std::to_string(id));
        co_await wanted(context_.rpc().stopRoute(id));
    }
}

QCoro::Task<FlowOutcome> AnonymisationServiceProvider::stopAllRoutes() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // Only the keys are kept across the waits; each entry is looked up again when its turn comes,
    // and again after its stop.
    std::vector<std::string> keys;
    for (const auto& [key, settings] : serviceConstraints_) {
        keys.push_back(key);
    }
    try {
        for (const std::string& key : keys) {
            const Settings* settings = serviceConstraints_.find(key);
            if (!settings || !settings->route ||
                routeStatusOf(key) == UserRouteStatus::ROUTE_INACTIVE) {
                continue;
            }
            co_await wanted(context_.rpc().stopRoute(settings->route->id));
            if (Settings* after = serviceConstraints_.find(key)) {
                // Cleared one at a time, right after each stop, so a failure further on leaves the
                // entries already handled without a route. That failure ends the loop.
                after->route.reset();
                co_await wanted(saveRouteLocally(key, *after));
            }
        }
    } catch (const link::LinkError&) {
        emit changed();
        co_return failures::refused(context_, "Stopping the services' routes");
    }
    emit changed();
    co_return FlowOutcome::done();
}

// --- Ticking ---

bool AnonymisationServiceProvider::isCheckboxSelected(const std::string& key) const {
    return std::find(selectedRouteKeys_.begin(), selectedRouteKeys_.end(), key) !=
           selectedRouteKeys_.end();
}

bool AnonymisationServiceProvider::canSelectCheckbox(const std::string& key) const {
    if (!isServiceActive(key)) {
        return false;
    }
    // Without ticks there is no status to compare with, and the empty value tells canTick that
    // this would be the first one.
    const std::optional<UserRouteStatus> first =
        selectedRouteKeys_.empty() ? std::nullopt
                                   : std::optional(routeStatusOf(selectedRouteKeys_.front()));
    return routeSelection::canTick(routeStatusOf(key), first);
}

// Repeating a tick adds no second entry, so a round never acts on the same service twice. New keys
// go to the end, which keeps the first ticked one at the front, where the other methods look for
// the round's status.
void AnonymisationServiceProvider::setCheckbox(const std::string& key, bool ticked) {
    const bool present = isCheckboxSelected(key);
    if (ticked && !present) {
        selectedRouteKeys_.push_back(key);
    } else if (!ticked && present) {
        selectedRouteKeys_.erase(
            std::find(selectedRouteKeys_.begin(), selectedRouteKeys_.end(), key));
    }
    emit changed();
}

void AnonymisationServiceProvider::clearTicks() {
    selectedRouteKeys_.clear();
    emit changed();
}

void AnonymisationServiceProvider::tickRowsForMultiroute() {
    std::vector<routeSelection::Row<std::string>> rows;
    for (const auto& [key, settings] : serviceConstraints_) {
        // Each row carries its key, whether its route is in the route table, and whether the
        // service can be acted on. The result replaces the earlier ticks.
        rows.push_back({key,
                        settings.route && context_.global().routeTable().find(settings.route->id),
                        isServiceActive(key)});
    }
    selectedRouteKeys_ = routeSelection::tickAll(rows);
    emit changed();
}

models::MultirouteSelectionStatus AnonymisationServiceProvider::buttonMessage() const {
    const std::optional<UserRouteStatus> first =
        selectedRouteKeys_.empty() ? std::nullopt
                                   : std::optional(routeStatusOf(selectedRouteKeys_.front()));
    return routeSelection::buttonMessage(selectedRouteKeys_.size(), serviceConstraints_.size(),
                                         first, context_.global().areAllRoutesActive());
}

// --- Editing ---

void AnonymisationServiceProvider::beginEdit(const std::string& key) {
    if (const Settings* settings = serviceConstraints_.find(key)) {
        // Cloned so that changes in the editor stay out of the table until saveEditedRoute. An
        // unknown key leaves the edited constraints as they are.
        editedTunnelConstraint_ =
            settings->tunnelRouteConstraint.value_or(DrevikRouteConstraint{}).clone();
        editedPrivacyConstraint_ =
            settings->drevikRouteConstraint.value_or(DrevikRouteConstraint{}).clone();
    }
    showRouteDetails(key);
}

// Resets the constraints only; the other editor fields are left to resetRouteSettings.
void AnonymisationServiceProvider::endEdit() {
    editedTunnelConstraint_ = DrevikRouteConstraint{};
    editedPrivacyConstraint_ = DrevikRouteConstraint{};
    emit changed();
}

void AnonymisationServiceProvider::showRouteDetails(const std::string& key) {
    // For an unknown key the fields keep their previous contents, though changed() is still
    // emitted.
    if (const Settings* settings = serviceConstraints_.find(key)) {
        refreshPeriod_ = QString::fromStdString(settings->refreshPeriod);
        startOnBoot_ = settings->startOnBoot;
        editedServiceName_ = QString::fromStdString(settings->service.nickname);
        editedTenantName_ = QString::fromStdString(settings->service.tenantName);
        sourceFilterText_ = QString::fromStdString(settings->dataSourceFilter);
        selectedDataSource_ = QString::fromStdString(dataSources::toDisplay(settings->dataSource));
    }
    emit changed();
}

void AnonymisationServiceProvider::setRefreshPeriod(const QString& period, const std::string& key) {
    refreshPeriod_ = period;
    // Goes into the table entry at once, unlike setStartOnBoot, which changes the editor's field
    // alone. It is not sent to the RPC side until the settings are next saved.
    if (Settings* settings = serviceConstraints_.find(key)) {
        settings->refreshPeriod = period.toStdString();
    }
    emit changed();
}

void AnonymisationServiceProvider::setStartOnBoot(bool on) {
    startOnBoot_ = on;
    emit changed();
}

void AnonymisationServiceProvider::setDataSourceConstraint(const QString& text,
                                                           const std::string& key) {
    // The text is first turned into its stored form and the display text is derived from that, so
    // the field and the table entry come from one value.
    const std::string stored = dataSources::toStored(text.toStdString());
    selectedDataSource_ = QString::fromStdString(dataSources::toDisplay(stored));
    if (Settings* settings = serviceConstraints_.find(key)) {
        settings->dataSource = stored;
    }
    emit changed();
}

void AnonymisationServiceProvider::setSourceFilterText(const QString& text) {
    // Does not emit changed(), unlike the other editing setters.
    sourceFilterText_ = text;
}

const DrevikNodeConstraint& AnonymisationServiceProvider::nodeConstraint(
    NodeRole role, ConstraintType type) const {
    // Picks between the editor's two constraints, not those in the table, so unsaved choices are
    // what the caller reads.
    return (type == ConstraintType::tunnel ? editedTunnelConstraint_ : editedPrivacyConstraint_)
        .at(role);
}

void AnonymisationServiceProvider::setTempNodeConstraint(NodeRole role,
                                                         DrevikNodeConstraint constraint,
                                                         ConstraintType type) {
    (type == ConstraintType::tunnel ? editedTunnelConstraint_ : editedPrivacyConstraint_).at(role) =
        std::move(constraint);
    emit changed();
}

QCoro::Task<FlowOutcome> AnonymisationServiceProvider::saveEditedRoute(std::string key) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    FlowOutcome outcome;
    if (const Settings* found = serviceConstraints_.find(key)) {
        // Starts from the table's entry, so the service record and the current route survive; only
        // the edited fields are overwritten.
        Settings settings = *found;
        settings.tunnelRouteConstraint = editedTunnelConstraint_;
        settings.drevikRouteConstraint = editedPrivacyConstraint_;
        settings.refreshPeriod = refreshPeriod_.toStdString();
        settings.startOnBoot = startOnBoot_;
        settings.dataSourceFilter = sourceFilterText_.toStdString();
        settings.dataSource = dataSources::toStored(selectedDataSource_.toStdString());
        // Both values are already in `settings`, so the editor can go back to its defaults before
        // the wait. Filter and data source are cleared only when the save has ended.
        refreshPeriod_ = QStringLiteral("Off");
        startOnBoot_ = false;
        try {
            co_await wanted(updateRouteConstraintTable(std::move(settings), key));
        } catch (const link::LinkError&) {
            // The table keeps what the service holds.
            resetRouteSettings();
            outcome = failures::refused(context_, "Saving a service's settings");
        }
    }
    // Also runs for an unknown key, which saves nothing and returns an outcome without an alert.
    resetRouteSettings();
    co_return outcome;
}

// Leaves the two edited constraints alone; endEdit resets those.
void AnonymisationServiceProvider::resetRouteSettings() {
    sourceFilterText_.clear();
    selectedDataSource_.clear();
    refreshPeriod_ = QStringLiteral("Off");
    startOnBoot_ = false;
    emit changed();
}

// --- Switches ---

QCoro::Task<FlowOutcome> AnonymisationServiceProvider::setAutoRetry(bool on) {
    // Storing happens inside the switches object, so it is handed a ticket of this provider's
    // epoch and a reset here covers that work too.
    return switches_.setAutoRetry(on, epoch_.ticket());
}

QCoro::Task<FlowOutcome> AnonymisationServiceProvider::setKillSwitch(bool on) {
    return switches_.setKillSwitch(on, epoch_.ticket());
}

// --- Shell ---

QCoro::Task<void> AnonymisationServiceProvider::onStatusChanged(std::optional<DrevikRoute> route) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    if (route) {
        // The stored settings are searched for the entry that holds this route id. Link failures
        // pass to the caller. Without a route the method only notifies.
        const SettingsMap stored = co_await wanted(context_.rpc().getAPServiceRoute());
        for (const auto& [key, settings] : stored) {
            if (settings.route && settings.route->id == route->id) {
                Settings updated = settings;
                // The event's route replaces the stored one, so the entry gets the new state, and
                // the mode is set to tunnel as in mapServiceToConstraint.
                updated.route = *route;
                updated.route->mode = models::DrevikMode::tunnel;
                if (!updated.tunnelRouteConstraint) {
                    updated.tunnelRouteConstraint = DrevikRouteConstraint{};
                }
                if (!updated.drevikRouteConstraint) {
                    updated.drevikRouteConstraint = DrevikRouteConstraint{};
                }
                // The whole entry is replaced by the stored copy, not only its route. The search
                // ends at the first match.
                serviceConstraints_.insertOrAssign(key, std::move(updated));
                break;
            }
        }
        // Depends only on the event, so the flag is cleared even if no stored settings hold the
        // route.
        if (route->service) {
            waitingForStatus_.clear(route->service->id);
        }
    }
    emit changed();
}

QCoro::Task<void> AnonymisationServiceProvider::clearReadyState() {
    ready_ = false;
    emit changed();
    co_return;
}

void AnonymisationServiceProvider::reset() {
    ready_ = false;
    serviceConstraints_ = {};
    selectedRouteKeys_.clear();
    waitingForStatus_.clearAll();
    // Runs in the same uninterrupted stretch as the clearing above, so no older flow can resume in
    // between and put entries back. Older flows find their tickets outdated at their next wait.
    epoch_.advance();
    // Runs detached because reset is not a coroutine and cannot wait. The request carries no
    // ticket, so advancing the epoch does not end it.
    runtime::runDetached(context_.rpc().setAPServiceRoute(SetPlatformConstraintCommand::deleteAll),
                         "deleting the services' stored settings");
}

}  // namespace drevik::providers
