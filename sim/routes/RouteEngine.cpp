/*
 * Simulates routes as a state machine driven by timers. A method such as start(), stop() or lose()
 * sets a status at once and gives the next step to schedule(); the route's step timer runs it
 * later, and that step may schedule another. A route has one pending step at a time, and a new one
 * replaces it. A second timer, chaos, loses active routes at random. Inactive routes stay in
 * routes_ until they are cleared, so they can be restarted. Timers and reports need a running Qt
 * event loop.
 */
#include "sim/routes/RouteEngine.h"

#include <QUuid>

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/log/Logger.h"

namespace drevik::sim {

using models::UserRouteStatus;

namespace {
constexpr int kMaxRetryDelayMs = 60'000;

std::span<const Hop> hopsOf(const RouteRequest& request) {
    if (request.mode == "tunnel") {
        return kTunnelHops;
    }
    return kPrivacyHops;
}

QString isoTime(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODateWithMs);
}
}  // namespace

RouteEngine::RouteEngine(const NodeNetwork& network, std::function<int()> maxAttempts,
                         RouteTiming timing, QObject* parent)
    : QObject(parent),
      network_(network),
      picker_(network),
      maxAttempts_(std::move(maxAttempts)),
      timing_(timing),
      random_(std::random_device{}()) {}

RouteEngine::~RouteEngine() = default;

SimRoute* RouteEngine::findMutable(int id) {
    const auto found = routes_.find(id);
    return found == routes_.end() ? nullptr : found->second.get();
}

const SimRoute* RouteEngine::find(int id) const {
    const auto found = routes_.find(id);
    return found == routes_.end() ? nullptr : found->second.get();
}

std::vector<const SimRoute*> RouteEngine::routes() const {
    std::vector<const SimRoute*> result;
    for (const auto& [id, route] : routes_) {
        result.push_back(route.get());
    }
    return result;
}

// The signal is queued, so a slot may run after the route has changed again or been removed. It
// therefore carries the id and this change's status by value, not the route.
void RouteEngine::setStatus(SimRoute& route, UserRouteStatus status) {
    route.status = status;
    route.changedAt = QDateTime::currentDateTimeUtc();
    log::logger().info("drevikd-sim: route " + std::to_string(route.id) + " " +
                       std::string(models::toString(status)));
    // Reported after the answer of the request that caused it has gone out.
    const int id = route.id;
    QMetaObject::invokeMethod(
        this, [this, id, status] { emit statusChanged(id, status); }, Qt::QueuedConnection);
}

void RouteEngine::schedule(SimRoute& route, int ms, std::function<void()> next) {
    route.next = std::move(next);
    route.step->start(std::max(0, ms));
}

// Stops the random loss along with the pending step, so that it does not go off once the route has
// left ROUTE_ACTIVE.
void RouteEngine::cancel(SimRoute& route) {
    route.step->stop();
    route.next = nullptr;
    route.chaos->stop();
}

// Nodes are picked first, so a constraint that cannot be met leaves no route behind and uses up no
// id.
std::optional<int> RouteEngine::start(RouteRequest request) {
    const auto nodes = picker_.pick(request.constraint, hopsOf(request), random_);
    if (!nodes) {
        return std::nullopt;
    }
    auto route = std::make_unique<SimRoute>();
    route->id = nextId_++;
    route->request = std::move(request);
    route->nodes = *nodes;
    route->step = std::make_unique<QTimer>();
    route->step->setSingleShot(true);
    route->chaos = std::make_unique<QTimer>();
    route->chaos->setSingleShot(true);
    // The reference outlives the move into routes_, because the map owns the route through a
    // pointer and the object itself stays where it is.
    SimRoute& ref = *route;
    connect(ref.step.get(), &QTimer::timeout, this, [&ref] {
        // Moved out before it runs, because the step may call schedule(), which assigns ref.next.
        // Clearing the field afterwards would wipe that new step.
        auto next = std::move(ref.next);
        ref.next = nullptr;
        if (next) {
            next();
        }
    });
    connect(ref.chaos.get(), &QTimer::timeout, this, [this, &ref] {
        // Draws how many retries will fail: 0 with probability 0.6, 1 with 0.24, 2 with 0.096 and
        // so on, capped at the attempt limit. A draw that reaches the limit makes the route give
        // up.
        std::geometric_distribution<int> failures(0.6);
        const int count = std::min(failures(random_), std::max(0, maxAttempts_()));
        log::logger().info("drevikd-sim: chaos loses route " + std::to_string(ref.id));
        lose(ref.id, count);
    });
    routes_[ref.id] = std::move(route);
    setStatus(ref, UserRouteStatus::PENDING_START);
    schedule(ref, timing_.routeDelayMs, [this, &ref] { becomeActive(ref); });
    return ref.id;
}

// Clears the retry counters, so even a route lost with -1 recovers when restart() brings it here.
// Each activation gets a new runId.
void RouteEngine::becomeActive(SimRoute& route) {
    route.attempt = 0;
    route.attemptDelayMs = 0;
    route.failuresLeft = 0;
    route.runId = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
    route.activeSince = QDateTime::currentDateTimeUtc();
    setStatus(route, UserRouteStatus::ROUTE_ACTIVE);
    armChaos(route);
}

// Cancelling first keeps a pending start or retry from reviving the route. A second stop during
// PENDING_STOP returns early and does not begin the delay again.
bool RouteEngine::stop(int id) {
    SimRoute* route = findMutable(id);
    if (route == nullptr) {
        return false;
    }
    if (route->status == UserRouteStatus::ROUTE_INACTIVE ||
        route->status == UserRouteStatus::PENDING_STOP) {
        return true;
    }
    cancel(*route);
    setStatus(*route, UserRouteStatus::PENDING_STOP);
    schedule(*route, timing_.routeDelayMs,
             [this, route] { setStatus(*route, UserRouteStatus::ROUTE_INACTIVE); });
    return true;
}

void RouteEngine::stopAll() {
    for (const auto& [id, route] : routes_) {
        stop(id);
    }
}

UserRouteStatus RouteEngine::reconnectingStatus(const SimRoute& route) const {
    return route.request.killSwitch ? UserRouteStatus::RECONNECTING_WITH_KILLSW
                                    : UserRouteStatus::RECONNECTING;
}

bool RouteEngine::repick(SimRoute& route) {
    const auto nodes = picker_.pick(route.request.constraint, hopsOf(route.request), random_);
    if (!nodes) {
        return false;
    }
    route.nodes = *nodes;
    return true;
}

// A stopped route is checked for nodes at once and stays as it was when there are none. In any
// other status, PENDING_STOP included, the answer is restarted right away; nodes are picked after
// the delay, and a lack of them then shows as ROUTE_INACTIVE.
RouteEngine::Restart RouteEngine::restart(int id) {
    SimRoute* route = findMutable(id);
    if (route == nullptr) {
        return Restart::unknownRoute;
    }
    if (route->status == UserRouteStatus::ROUTE_INACTIVE) {
        if (!repick(*route)) {
            return Restart::notEnoughNodes;
        }
        cancel(*route);
        setStatus(*route, UserRouteStatus::PENDING_START);
        schedule(*route, timing_.routeDelayMs, [this, route] { becomeActive(*route); });
        return Restart::restarted;
    }
    cancel(*route);
    reconnectCycle(*route);
    return Restart::restarted;
}

void RouteEngine::reconnectCycle(SimRoute& route) {
    setStatus(route, reconnectingStatus(route));
    schedule(route, timing_.routeDelayMs, [this, &route] {
        if (repick(route)) {
            becomeActive(route);
        } else {
            setStatus(route, UserRouteStatus::ROUTE_INACTIVE);
        }
    });
}

// With failures 1, a limit of 3, automatic retry and the default timing: RECONNECTING at 0 ms,
// PENDING_RECONNECTION at 1000, a first try from 3000 that fails at 4000, a second from 8000 and
// ROUTE_ACTIVE at 9000. Without automatic retry, or with a limit of 0, the route is inactive at
// 1000.
std::optional<std::string> RouteEngine::lose(int id, int failures) {
    SimRoute* route = findMutable(id);
    if (route == nullptr) {
        return "no route " + std::to_string(id);
    }
    if (route->status != UserRouteStatus::ROUTE_ACTIVE) {
        return "route " + std::to_string(id) + " is not active";
    }
    cancel(*route);
    route->failuresLeft = failures;
    setStatus(*route, reconnectingStatus(*route));
    schedule(*route, timing_.routeDelayMs, [this, route] {
        if (route->request.autoReconnect && maxAttempts_() > 0) {
            waitForRetry(*route, 1);
        } else {
            setStatus(*route, UserRouteStatus::ROUTE_INACTIVE);
        }
    });
    return std::nullopt;
}

void RouteEngine::waitForRetry(SimRoute& route, int attempt) {
    route.attempt = attempt;
    route.attemptWaitStart = QDateTime::currentDateTimeUtc();
    // The wait doubles per attempt: from 2000 ms it goes 4000, 8000, 16000, 32000 and then 60000,
    // where the cap applies. The cap is taken on the double, before the cast to int, so a large
    // product does not overflow.
    const double delay =
        static_cast<double>(timing_.retryDelayMs) * std::pow(2.0, std::min(attempt - 1, 16));
    route.attemptDelayMs = static_cast<int>(std::min<double>(delay, kMaxRetryDelayMs));
    setStatus(route, UserRouteStatus::PENDING_RECONNECTION);
    schedule(route, route.attemptDelayMs, [this, &route] { tryReconnect(route); });
}

void RouteEngine::tryReconnect(SimRoute& route) {
    setStatus(route, reconnectingStatus(route));
    schedule(route, timing_.routeDelayMs, [this, &route] {
        // -1 is nonzero and is not counted down, so it fails every attempt. A try that is not
        // forced to fail still fails when no nodes can be picked.
        bool failed = route.failuresLeft != 0;
        if (route.failuresLeft > 0) {
            --route.failuresLeft;
        }
        if (!failed && !repick(route)) {
            failed = true;
        }
        if (!failed) {
            becomeActive(route);
        } else if (route.attempt < maxAttempts_()) {
            waitForRetry(route, route.attempt + 1);
        } else {
            log::logger().info("drevikd-sim: route " + std::to_string(route.id) +
                               " gave up after " + std::to_string(route.attempt) + " attempts");
            setStatus(route, UserRouteStatus::ROUTE_INACTIVE);
        }
    });
}

// The rate is losses per hour, so the mean wait is its inverse: a rate of 2 gives half an hour, or
// 1,800,000 ms. The timer takes an int, hence the cut at its maximum.
void RouteEngine::armChaos(SimRoute& route) {
    if (timing_.chaosRatePerHour <= 0) {
        return;
    }
    std::exponential_distribution<double> hours(timing_.chaosRatePerHour);
    const double ms = hours(random_) * 3'600'000.0;
    route.chaos->start(static_cast<int>(std::min<double>(ms, std::numeric_limits<int>::max())));
}

// Active routes get a freshly drawn wait at the new rate; with 0 or less their timers just stay
// stopped.
void RouteEngine::setChaosRate(double perHour) {
    timing_.chaosRatePerHour = std::max(0.0, perHour);
    for (const auto& [id, route] : routes_) {
        route->chaos->stop();
        if (route->status == UserRouteStatus::ROUTE_ACTIVE) {
            armChaos(*route);
        }
    }
}

int RouteEngine::clearInactive() {
    int removed = 0;
    for (auto it = routes_.begin(); it != routes_.end();) {
        if (it->second->status == UserRouteStatus::ROUTE_INACTIVE) {
            it = routes_.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    return removed;
}

// Ids continue from nextId_ and are not given out again. Reports already queued still arrive, for
// ids that find() no longer knows.
void RouteEngine::forgetAll() {
    routes_.clear();
}

Json RouteEngine::toJson(const SimRoute& route) const {
    Json json = Json::object();
    json["id"] = route.id;
    for (const Hop hop : kPrivacyHops) {
        const auto& address = route.nodes[static_cast<std::size_t>(hop)];
        json[hopKey(hop)] = address ? Json(*address) : Json(nullptr);
    }
    json["status"] = std::string(models::toString(route.status));
    json["service"] = route.request.service;
    json["mode"] = route.request.mode;
    return json;
}

Json RouteEngine::reconnectStatus(const SimRoute& route) const {
    Json json = Json::object();
    json["max_attempts"] = maxAttempts_();
    json["current_attempt"] = route.attempt;
    // attempt stays above 0 after the route has given up, so the last wait is still reported;
    // becomeActive() resets it.
    const QDateTime since = route.attempt > 0 ? route.attemptWaitStart : route.changedAt;
    json["time_of_last_attempt"] = isoTime(since).toStdString();
    json["current_delay_ms"] = route.attempt > 0 ? route.attemptDelayMs : 0;
    return json;
}

}  // namespace drevik::sim
