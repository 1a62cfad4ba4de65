#include "ServiceState.h"

#include <QCoro/QCoroTimer>
#include <chrono>

#include "ShellSim.h"
#include "link/RPCClient.h"

namespace drevik::test {

using namespace std::chrono_literals;

QCoro::Task<void> stopEveryRoute(link::RPCClient& rpc) {
    co_await rpc.stopAllRoutes();
    for (int attempt = 0; attempt < 200; ++attempt) {
        const auto routes = co_await rpc.getAllRoutes();
        if (std::all_of(routes.begin(), routes.end(), [](const models::DrevikRoute& route) {
                return route.status == models::UserRouteStatus::ROUTE_INACTIVE;
            })) {
            co_await rpc.clearInactiveRoutes();
            co_return;
        }
        co_await QCoro::sleepFor(10ms);
    }
    throw std::runtime_error("the service did not stop its routes");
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
