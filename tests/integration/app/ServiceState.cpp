#include "ServiceState.h"

#include <QCoro/QCoroSignal>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "ShellSim.h"
#include "link/RPCClient.h"

namespace drevik::test {

using namespace std::chrono_literals;

// Long past any route delay a test sets: only a service that lost the request gets here.
constexpr auto kRoutesStopWithin = 10s;

namespace {

bool everyRouteStopped(const std::vector<models::DrevikRoute>& routes) {
    return std::all_of(routes.begin(), routes.end(), [](const models::DrevikRoute& route) {
        return route.status == models::UserRouteStatus::ROUTE_INACTIVE;
    });
}

// Ends a subscription when the wait that made it ends, however it ends.
class RouteEventsWatch {
public:
    RouteEventsWatch(link::RPCClient& rpc, link::EventSource<link::UserRouteEventArgs>::Handler on)
        : rpc_(rpc), subscription_(rpc.routeEvents().subscribe(std::move(on))) {}
    ~RouteEventsWatch() { rpc_.routeEvents().unsubscribe(subscription_); }
    RouteEventsWatch(const RouteEventsWatch&) = delete;
    RouteEventsWatch& operator=(const RouteEventsWatch&) = delete;

private:
    link::RPCClient& rpc_;
    link::EventSource<link::UserRouteEventArgs>::Subscription subscription_;
};

}  // namespace

QCoro::Task<void> stopEveryRoute(link::RPCClient& rpc) {
    // Every change of a route's state comes as an event: the table is read again after one.
    QTimer changed;
    changed.setSingleShot(true);
    int changes = 0;
    const RouteEventsWatch watch(rpc, [&changed, &changes](const link::UserRouteEventArgs&) {
        ++changes;
        changed.start(0);
    });
    co_await rpc.stopAllRoutes();
    for (;;) {
        const int seen = changes;
        if (everyRouteStopped(co_await rpc.getAllRoutes())) {
            co_await rpc.clearInactiveRoutes();
            co_return;
        }
        if (changes == seen && !co_await qCoro(&changed, &QTimer::timeout, kRoutesStopWithin)) {
            throw std::runtime_error("the service did not stop its routes");
        }
    }
}

QCoro::Task<void> signInDemoUser(link::RPCClient& rpc) {
    co_await rpc.userSignin(ShellSimAccounts::kDemoEmail, ShellSimAccounts::kDemoPassword);
}

QCoro::Task<void> useDeviceToken(link::RPCClient& rpc) {
    co_await rpc.setToken(ShellSimAccounts::deviceToken());
}

QCoro::Task<void> signOutOfPlatform(link::RPCClient& rpc) {
    const std::optional<std::string> token = co_await rpc.getToken();
    if (token) {
        co_await rpc.userSignout();
    }
}

QCoro::Task<int> startAccessRoute(link::RPCClient& rpc) {
    const link::RouteStartResponse started =
        co_await rpc.startPrivacyRoute(models::DrevikRouteConstraint{});
    co_return started.routeId;
}

}  // namespace drevik::test
