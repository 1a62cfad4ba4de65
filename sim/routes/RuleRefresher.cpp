/*
 * Restarts active routes whose platform rule has a refresh period. routeChanged() expects each
 * status change: ROUTE_ACTIVE looks up the period and starts a one-shot timer, while other
 * statuses stop it. When the timer fires, refresh() restarts the route, and the next ROUTE_ACTIVE
 * passed in here begins a new period. A changed period thus takes effect when the route next
 * becomes active.
 */
#include "sim/routes/RuleRefresher.h"

#include "runtime/log/Logger.h"
#include "sim/logs/ActionRecorder.h"
#include "sim/routes/RouteEngine.h"
#include "sim/state/StateStore.h"

namespace drevik::sim {

using models::UserRouteStatus;

// A time scale of 0 or less counts as 1, which keeps the division in routeChanged() valid.
RuleRefresher::RuleRefresher(RouteEngine& routes, const StateStore& state, ActionRecorder& recorder,
                             double timeScale, QObject* parent)
    : QObject(parent),
      routes_(routes),
      state_(state),
      recorder_(recorder),
      timeScale_(timeScale > 0 ? timeScale : 1) {}

RuleRefresher::~RuleRefresher() = default;

// Takes a whole number and a unit: "15m" gives 900,000 ms and "2h" 7,200,000. "15", "m", "0d" and
// "1.5h" give nothing.
std::optional<std::chrono::milliseconds> RuleRefresher::periodOf(const std::string& text) {
    if (text.size() < 2) {
        return std::nullopt;
    }
    const char unit = text.back();
    long long count = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        // Tested before each digit is added, so count cannot pass 10,000,009 and the products
        // below fit in long long.
        if (text[i] < '0' || text[i] > '9' || count > 1'000'000) {
            return std::nullopt;
        }
        count = count * 10 + (text[i] - '0');
    }
    const long long minutes = unit == 'm'   ? count
                              : unit == 'h' ? count * 60
                              : unit == 'd' ? count * 1440
                                            : -1;
    if (minutes <= 0) {
        return std::nullopt;
    }
    return std::chrono::milliseconds(minutes * 60'000);
}

std::optional<std::chrono::milliseconds> RuleRefresher::periodOfRoute(int routeId) const {
    const SimRoute* route = routes_.find(routeId);
    const std::string prefix = "platform:";
    if (!route || route->request.origin.rfind(prefix, 0) != 0) {
        return std::nullopt;
    }
    // An origin of "platform:7" gives the key "7".
    const std::string key = route->request.origin.substr(prefix.size());
    const Json& rules = state_.service("platformRules");
    if (!rules.is_object() || !rules.contains(key) || !rules.at(key).is_object()) {
        return std::nullopt;
    }
    const Json period = rules.at(key).value("refreshPeriod", Json());
    return period.is_string() ? periodOf(period.get<std::string>()) : std::nullopt;
}

void RuleRefresher::routeChanged(int routeId, UserRouteStatus status) {
    if (status != UserRouteStatus::ROUTE_ACTIVE) {
        // A refresh waits for the next time the route is active again.
        if (const auto found = timers_.find(routeId); found != timers_.end()) {
            found->second->stop();
        }
        return;
    }
    const auto period = periodOfRoute(routeId);
    if (!period) {
        timers_.erase(routeId);
        return;
    }
    auto& timer = timers_[routeId];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        connect(timer.get(), &QTimer::timeout, this, [this, routeId] { refresh(routeId); });
    }
    // With a time scale of 60, 15 minutes become 15 seconds. The result is at least 1 ms.
    const auto scaled = std::chrono::milliseconds(
        std::max<long long>(1, static_cast<long long>(double(period->count()) / timeScale_)));
    timer->start(scaled);
}

void RuleRefresher::refresh(int routeId) {
    const SimRoute* route = routes_.find(routeId);
    // The engine queues its status reports, so the timer can fire for a route that has already
    // been stopped or removed.
    if (!route || route->status != UserRouteStatus::ROUTE_ACTIVE) {
        return;
    }
    log::logger().info("drevikd-sim: refreshing route " + std::to_string(routeId) +
                       " at its rule's refresh period");
    recorder_.refreshing(routeId);
    routes_.restart(routeId);
}

}  // namespace drevik::sim
