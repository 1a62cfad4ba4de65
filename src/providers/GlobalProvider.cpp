/*
 * Keeps the client's route table, mode and flags in step with the service and tells the views
 * through Qt signals. Start-up checks the build, starts the table fetch, reads the mode and
 * subscribes; from then on each service event starts a detached coroutine. A route event updates
 * the table, asks for a notification, rereads the mode and hands the route to that mode's
 * controller. These flows take an epoch ticket before their first wait, and a reset advances the
 * epoch so that work for an earlier connection stops.
 */
#include "providers/GlobalProvider.h"

#include <QDateTime>
#include <QStringList>

#include "config/BuildConfig.h"
#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/ApplicationEvents.h"
#include "providers/AuthProvider.h"
#include "providers/ModeController.h"
#include "providers/RetryCountdown.h"
#include "runtime/Detached.h"
#include "runtime/log/Logger.h"

namespace drevik::providers {

using models::ApplicationMode;
using models::DrevikRoute;
using models::UserRouteStatus;

namespace {

QString buildMismatchText(const QString& ours, const QString& theirs) {
    return QStringList{"The CI_COMMIT_SHA does not match", "Value of UI: " + ours,
                       "Value of Service: " + theirs,
                       "Hint: you may need to restart the drevikd service."}
        .join('\n');
}

}  // namespace

GlobalProvider::GlobalProvider(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

GlobalProvider::~GlobalProvider() = default;

void GlobalProvider::setStatus(std::optional<QString> text) {
    statusMessage_ = std::move(text);
    emit changed();
}

void GlobalProvider::setAppCrash() {
    // The text is in place before the navigation, so the loading page can already read it when it
    // opens.
    statusMessage_ =
        context_.locale().translations().error().lostConnectionToDrevikdPleaseRelaunch();
    emit changed();
    context_.router().navigateTo(ShellPage::loading, true);
}

void GlobalProvider::reset() {
    // Only the table and the status are emptied. The mode, the token flag and the connection flags
    // keep their last values until an event or a setter replaces them.
    epoch_.advance();
    routeTable_.clear();
    statusMessage_.reset();
}

QCoro::Task<void> GlobalProvider::init(link::ServiceInfo info) {
    const QString ours = QString::fromStdString(config::shortCommitSha());
    const QString theirs = QString::fromStdString(info.ciCommitSHA);
    // The whole strings are compared, so both sides must give the commit in the same length:
    // "abc1234" against a longer form of the same commit counts as a mismatch.
    buildMismatch_ = theirs != ours;
    if (buildMismatch_) {
        setStatus(buildMismatchText(ours, theirs));
        co_return;
    }
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // Detached so that a slow route list does not hold up the mode and the subscriptions. The
    // fetch takes its own ticket and logs under the name given here.
    runtime::runDetached(fetchRouteTable(), "fetchRouteTable");
    const ApplicationMode mode = co_await wanted(context_.rpc().getApplicationMode());
    applicationMode_ = mode;
    subscribeToServiceEvents();
    // Without a pre-boot error this clears whatever status stood before. The signal that setStatus
    // emits also announces the mode stored above, which was assigned without one.
    setStatus(info.preBootError ? std::optional(QString::fromStdString(*info.preBootError))
                                : std::nullopt);
}

void GlobalProvider::subscribeToServiceEvents() {
    // The handlers run one event at a time on the UI thread; each handling is a task of its own,
    // so a slow lookup for one event does not hold up the next.
    auto& rpc = context_.rpc();
    // The handler gets the event by reference, but the dispatch coroutine takes it by value, so
    // its copy outlives the handler's return. The same holds for the two subscriptions below.
    rpc.routeEvents().subscribe<GlobalProvider>(
        this, [](GlobalProvider& self, const link::UserRouteEventArgs& event) {
            runtime::runDetached(self.dispatchRouteStatusChanged(event), "route event");
        });
    rpc.tokenEvents().subscribe<GlobalProvider>(
        this, [](GlobalProvider& self, const link::TokenManagerEventArgs& event) {
            runtime::runDetached(self.dispatchTokenStatusChanged(event), "token event");
        });
    rpc.dataConsumptionEvents().subscribe<GlobalProvider>(
        this, [](GlobalProvider& self, const link::DataConsumptionEventArgs& event) {
            runtime::runDetached(self.dispatchDataConsumptionStatusChanged(event),
                                 "data-consumption event");
        });
}

QCoro::Task<void> GlobalProvider::fetchRouteTable() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // The table is untouched until the full list has arrived. Three routes then give three
    // routeChanged signals and a single changed after them.
    const std::vector<DrevikRoute> routes = co_await wanted(context_.rpc().getAllRoutes());
    for (const auto& route : routes) {
        routeTable_.put(route);
        emit routeChanged(route.id);
    }
    emit changed();
}

void GlobalProvider::putRoute(const DrevikRoute& route) {
    routeTable_.put(route);
    emit routeChanged(route.id);
    emit changed();
}

void GlobalProvider::removeRoute(int routeId) {
    routeTable_.remove(routeId);
    emit routeChanged(routeId);
    emit changed();
}

QCoro::Task<std::optional<int>> GlobalProvider::getAutoReconnectStatus(int routeId) {
    try {
        // A failed call and an unreadable stop time both come back as none after being logged, so
        // a caller cannot tell them apart and needs no catch block for them.
        const models::AutoReconnectStatus status =
            co_await context_.rpc().getAutoReconnectStatus(routeId);
        const auto seconds = secondsUntilRetry(status, QDateTime::currentDateTimeUtc());
        if (!seconds) {
            log::logger().error("Cannot read the time of the last retry: " + status.routeStopTime);
        }
        co_return seconds;
    } catch (const std::exception& error) {
        log::logger().error(std::string("Cannot read the automatic retry status: ") + error.what());
    }
    co_return std::nullopt;
}

void GlobalProvider::setApplicationMode(ApplicationMode mode) {
    applicationMode_ = mode;
    emit changed();
}

void GlobalProvider::setRouteStarted(bool started) {
    routeStarted_ = started;
    emit changed();
}

QCoro::Task<void> GlobalProvider::dispatchRouteStatusChanged(link::UserRouteEventArgs event) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // The event supplies only the id and a status; the route itself is read again from the
    // service. An empty answer means that the route is gone, and its row is removed.
    const std::optional<DrevikRoute> route =
        co_await wanted(context_.rpc().getRoute(event.routeId));
    if (route) {
        routeTable_.put(*route);
    } else {
        log::logger().debug("route removed routeId=" + std::to_string(event.routeId));
        routeTable_.remove(event.routeId);
    }
    emit routeChanged(event.routeId);
    log::logger().debug("Received status change from SDK " +
                        std::string(models::toString(event.status)));
    // The notification names the status carried by the event, which may differ from that of the
    // route just fetched if the service has moved on meanwhile.
    dispatchSendNotification(event.status);
    // Must follow the table update above, because the flag is worked out from the table's rows.
    isRouteConnected_ = routeTable_.checkConnection();

    // The mode is refreshed before forwarding, since forwardToModeController picks the controller
    // by applicationMode_. With the old value, the event could reach the controller of a mode
    // already left.
    const ApplicationMode mode = co_await wanted(context_.rpc().getApplicationMode());
    setApplicationMode(mode);
    co_await wanted(forwardToModeController(route));
    emit changed();
}

QCoro::Task<void> GlobalProvider::forwardToModeController(std::optional<DrevikRoute> route) {
    // A mode without an entry has no controller to tell; the caller still emits changed.
    const ModeEntry* entry = context_.modes().forMode(applicationMode_);
    if (!entry) {
        co_return;
    }
    switch (entry->events) {
        case ModeEventDelivery::besideTheEvent:
            // The controller is told even when the route was removed, and the caller goes on to
            // emit changed without waiting for it to finish.
            runtime::runDetached(entry->controller->onStatusChanged(route),
                                 "route event of the mode");
            break;
        case ModeEventDelivery::awaitedWithRoute:
            // A removed route is not passed on in this delivery. With a route, the caller's
            // changed signal waits until the controller is done.
            if (route) {
                co_await entry->controller->onStatusChanged(route);
            }
            break;
    }
}

QCoro::Task<void> GlobalProvider::dispatchTokenStatusChanged(link::TokenManagerEventArgs event) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // Stored before the wait, so the application object already sees the new validity while it
    // handles the event.
    isTokenValid_ = event.isTokenValid;
    if (auto* application = context_.applicationEvents()) {
        co_await wanted(application->handleTokenValidity());
    }
    emit changed();
}

QCoro::Task<void> GlobalProvider::dispatchDataConsumptionStatusChanged(
    link::DataConsumptionEventArgs event) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // The figures are passed on and not kept here. Without an application object only changed is
    // emitted.
    if (auto* application = context_.applicationEvents()) {
        co_await wanted(
            application->handleDataConsumptionNotify(event.threshold, event.monthlyPercentUsed));
    }
    emit changed();
}

void GlobalProvider::dispatchSendNotification(UserRouteStatus status) {
    if (context_.auth().status() != AuthStatus::loggedIn) {
        return;
    }
    const auto texts = context_.locale().translations();
    // For ROUTE_ACTIVE, statusText gives the connected text, statusStatus wraps it, and the
    // application receives the result through the signal.
    emit notificationRequested(texts.status().statusStatus(statusText(texts, status)));
}

QString GlobalProvider::statusText(const i18n::Translations& texts, UserRouteStatus status) {
    switch (status) {
        case UserRouteStatus::PENDING_START:
            return texts.status().connecting();
        case UserRouteStatus::ROUTE_ACTIVE:
            return texts.status().connected();
        case UserRouteStatus::PENDING_STOP:
            return texts.status().disconnecting();
        case UserRouteStatus::ROUTE_INACTIVE:
            return texts.status().disconnected();
        case UserRouteStatus::RECONNECTING:
        case UserRouteStatus::RECONNECTING_WITH_KILLSW:
        case UserRouteStatus::PENDING_RECONNECTION:
            return texts.status().reconnecting();
    }
    // Reached only by a value outside the listed enumerators. Leaving out a default case lets
    // compilers warn when a new status is not handled above.
    return texts.status().disconnected();
}

}  // namespace drevik::providers
