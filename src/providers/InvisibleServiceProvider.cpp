/*
 * Loads the user's services and runs one tunnel route per service, taking each service's status
 * from the global route table instead of keeping its own copy. A connect passes from
 * connectOrDisconnect to start, which raises the service's waiting flag, stores the mode, starts
 * the route and puts a provisional entry in the table if no event has done so. The flag then stays
 * up until onStatusChanged, a full load, a failed start, reset or the time-out ends it. Requests
 * go through an epoch ticket, so reset ends those still under way.
 */
#include "providers/InvisibleServiceProvider.h"

#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "link/api/DrevikAPIException.h"
#include "link/core/LinkError.h"
#include "providers/AppContext.h"
#include "providers/FailurePolicy.h"
#include "providers/GlobalProvider.h"
#include "runtime/log/Logger.h"

namespace drevik::providers {

using models::DrevikTenantAccess;
using models::UserRouteStatus;

InvisibleServiceProvider::InvisibleServiceProvider(AppContext& context, QObject* parent)
    : QObject(parent),
      context_(context),
      waiting_(context.timings().waitingTimeout, [this](const std::string&) { emit changed(); }) {}

void InvisibleServiceProvider::startWaiting(const std::string& serviceId) {
    waiting_.start(serviceId);
    emit changed();
}

std::optional<models::DrevikRoute> InvisibleServiceProvider::routeOf(
    const std::string& serviceId) const {
    // The local holds the routes while the pointer from find is read; the caller gets a copy of
    // the route, so later table changes do not reach it.
    const auto routes = context_.global().serviceRoutes();
    if (const auto* route = routes.find(serviceId)) {
        return *route;
    }
    return std::nullopt;
}

UserRouteStatus InvisibleServiceProvider::statusOf(const std::string& serviceId) const {
    const auto route = routeOf(serviceId);
    return route ? route->status : UserRouteStatus::ROUTE_INACTIVE;
}

QCoro::Task<void> InvisibleServiceProvider::fetchData(bool showLoading) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    ready_ = !showLoading;
    emit changed();
    // The answer goes into a local first, so a request that throws leaves services_ untouched.
    std::vector<DrevikTenantAccess> services =
        co_await wanted(context_.rpc().getUserInvisibleServices());
    services_ = std::move(services);
    if (showLoading) {
        ready_ = true;
    }
    // A full load lowers the flag of each listed service, even one whose start has had no event
    // yet; readServicesAgain leaves the flags alone.
    for (const DrevikTenantAccess& service : services_) {
        waiting_.clear(service.id);
    }
    emit changed();
}

QCoro::Task<void> InvisibleServiceProvider::readServicesAgain() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    std::vector<DrevikTenantAccess> services =
        co_await wanted(context_.rpc().getUserInvisibleServices());
    services_ = std::move(services);
    emit changed();
}

QCoro::Task<FlowOutcome> InvisibleServiceProvider::connectOrDisconnect(DrevikTenantAccess service) {
    const auto route = routeOf(service.id);
    // Any status other than ROUTE_INACTIVE leads to a stop, so a route that is still coming up is
    // stopped, not started a second time.
    if (!route || route->status == UserRouteStatus::ROUTE_INACTIVE) {
        co_return co_await start(std::move(service));
    }
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // A LinkError from the stop is not caught here, unlike in start, so it reaches the caller
    // instead of becoming a refusal.
    co_await wanted(context_.rpc().stopRoute(route->id));
    emit changed();
    co_return FlowOutcome::done();
}

QCoro::Task<FlowOutcome> InvisibleServiceProvider::start(DrevikTenantAccess service) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const std::string id = service.id;
    startWaiting(id);
    link::RPCClient& rpc = context_.rpc();
    GlobalProvider& global = context_.global();
    std::optional<QString> failure;
    try {
        // The mode is stored before the route is asked for: if storing fails, no route starts and
        // the global mode keeps its value.
        co_await wanted(rpc.saveApplicationMode(mode()));
        global.setApplicationMode(mode());
        const link::RouteStartResponse answer = co_await wanted(rpc.startTunnelRoute(service));
        // The route's first events may have overtaken this answer; a provisional entry must not
        // hide the status they brought.
        if (!global.routeTable().find(answer.routeId)) {
            models::DrevikRoute provisional =
                models::DrevikRoute::pending(answer.routeId, models::DrevikMode::tunnel);
            provisional.service = service;
            global.putRoute(provisional);
        }
        log::logger().debug("routeInfo = " + answer.toJson().dump());
    } catch (const link::LinkError&) {
        // The flag must not hold the page, whatever the failure comes to.
        waiting_.clear(id);
        failure = failures::alertText(context_, "Starting the service's route");
    }
    if (failure) {
        waiting_.clear(id);
    }
    // After a successful start the flag is still up here, because the answer only says the route
    // was accepted; its first event is what ends the waiting.
    emit changed();
    co_return failure ? FlowOutcome::refused(*failure) : FlowOutcome::done();
}

QCoro::Task<void> InvisibleServiceProvider::onStatusChanged(
    std::optional<models::DrevikRoute> route) {
    if (!route || !route->service) {
        emit changed();
        co_return;
    }
    waiting_.clear(route->service->id);
    emit changed();
    // The service tells nobody when one of its services goes offline; the tunnel just ends. The
    // list is read again so the card says why, instead of offering a connect that must fail.
    if (ready_ && route->status == UserRouteStatus::ROUTE_INACTIVE) {
        const runtime::Epoch::Ticket wanted = epoch_.ticket();
        try {
            co_await wanted(readServicesAgain());
        } catch (const link::LinkError&) {
            // The cards keep what they show; the next load reads the list again.
            failures::loadError(context_, "Reading the services again");
        }
    }
}

QCoro::Task<void> InvisibleServiceProvider::clearReadyState() {
    // The list itself is kept. With ready_ false, a route that ends later does not make
    // onStatusChanged read the services again.
    ready_ = false;
    emit changed();
    co_return;
}

void InvisibleServiceProvider::reset() {
    ready_ = false;
    services_.clear();
    waiting_.clearAll();
    epoch_.advance();
}

}  // namespace drevik::providers
