/*
 * Keeps one current link to the service, sends requests over it and turns its event bodies into
 * typed broadcasts. A start takes the link opened ahead or makes a new one; requests then go out
 * through _makeRPCRequest(), and events come back through dispatchEvent(). Handlers capture the
 * generation counter, which tells the current link from a stopped or replaced one. Coroutines that
 * use the client after a co_await test a QPointer first, because it may be destroyed while they
 * are suspended.
 */
#include "link/RPCClient.h"

#include <exception>

#include "config/BuildConfig.h"
#include "link/LinkClosedError.h"
#include "link/OneShot.h"
#include "link/RPCClientCall.h"
#include "link/ServiceLink.h"
#include "link/api/BoundedJsonText.h"
#include "link/api/RPCLogLines.h"
#include "link/core/MethodAnswer.h"
#include "link/core/ServiceEvents.h"
#include "runtime/log/LogMessageText.h"
#include "runtime/log/Logger.h"

namespace drevik::link {

RPCClient::RPCClient(std::optional<std::string> basePath, QObject* parent)
    : QObject(parent), basePath_(std::move(basePath)) {}

RPCClient::~RPCClient() = default;

void RPCClient::setErrorTexts(ErrorTexts texts) {
    // An empty function is swapped for the English texts, so errorTexts_ is never left without a
    // target.
    errorTexts_ = texts ? std::move(texts) : ErrorTexts(englishErrorText);
}

void RPCClient::setTransportFactory(TransportFactory factory) {
    transportFactory_ = std::move(factory);
}

ServiceLink* RPCClient::newLink() {
    if (link_) {
        link_->stop();
        // Not deleted here: this may run inside one of the old link's own signals.
        link_->deleteLater();
    }
    // Both handlers below keep this number: a link made at generation 3 goes unheard once stop()
    // or a newer link moves the counter to 4.
    const auto generation = ++generation_;
    std::string base = basePath_.value_or(config::RPC_PATH());
    auto* link = transportFactory_ ? new ServiceLink(std::move(base), transportFactory_, this)
                                   : new ServiceLink(std::move(base), this);
    link_ = link;
    // Queued, so that a subscriber may reset the client without pulling the channel out from
    // under the line being handled; answers resume their callers through the event loop too, so
    // events and answers keep the order in which their lines arrived.
    connect(
        link, &ServiceLink::eventReceived, link,
        [this, generation](const Json& body) {
            // Tested when the queued call runs, not when the event arrived, so events still in the
            // queue at a stop() are dropped.
            if (generation == generation_) {
                dispatchEvent(body);
            }
        },
        Qt::QueuedConnection);
    connect(link, &ServiceLink::linkLost, this, [this, generation] {
        if (generation == generation_) {
            onLinkLost();
        }
    });
    return link;
}

void RPCClient::openAhead() {
    ServiceLink* link = newLink();
    link->open();
    openedAhead_ = link;
}

QCoro::Task<void> RPCClient::start() {
    ServiceLink* link = nullptr;
    // The null test matters: two null pointers would compare equal and leave no link to start.
    if (openedAhead_ && openedAhead_ == link_) {
        link = openedAhead_;
    } else {
        link = newLink();
    }
    // Cleared so that a second start() makes a fresh link instead of starting this one again.
    openedAhead_.clear();
    // Read after newLink(), which raises the counter; an earlier reading would fail the check
    // after the await.
    const auto generation = generation_;
    QPointer<RPCClient> self(this);
    QPointer<ServiceLink> starting(link);
    try {
        co_await link->start();
    } catch (...) {
        // The client may be gone by now, and its child link with it, so this path uses the guarded
        // pointer and no member.
        if (starting) {
            starting->stop();
        }
        throw;
    }
    // `self` is tested before its generation is read. A stop(), a reset() or another start()
    // during the await changes the generation, and this start must not then mark the client as
    // running.
    if (!self || !starting || generation != self->generation_) {
        throw LinkClosedError("RPCClient: the link was discarded while it started");
    }
    running_ = true;
}

void RPCClient::stop() {
    // Raised before the link is stopped, so whatever the link reports while stopping is already
    // stale.
    ++generation_;
    running_ = false;
    openedAhead_.clear();
    if (link_) {
        link_->stop();
    }
}

void RPCClient::reset() {
    stop();
    routeEvents_.unsubscribeAll();
    tokenEvents_.unsubscribeAll();
    consumptionEvents_.unsubscribeAll();
}

bool RPCClient::isStarted() const {
    // running_ alone is not enough: openAhead() can replace a started link without clearing it, so
    // the current link is asked too.
    return running_ && link_ && link_->isStarted();
}

void RPCClient::onLinkLost() {
    emit linkLost();
    reset();
}

void RPCClient::dispatchEvent(const Json& body) {
    // Done before the body is written out or decoded, so neither step meets a value nested too
    // deeply.
    if (!body.is_object() || nestedDeeperThan(body, kMaxAnswerDepth)) {
        log::logger().warning("RPCClient: ignoring an event body that is no record");
        return;
    }
    // The 64 bytes held back leave room for the 26-byte prefix added to the text below.
    const BoundedJsonText text = boundedJsonText(body, log::kMaxMessageBytes - 64);
    log::logger().log(log::LogLevel::debug, "Received real-time event: " + text.text,
                      text.charactersLeftOut);
    const auto type = body.find("type");
    // get_ref() throws on a value that is not a string, hence the type test first.
    if (type == body.end() || !type->is_string()) {
        return;
    }
    const std::string& name = type->get_ref<const std::string&>();
    // An unknown name matches no branch and ends here without a warning. A decoding failure costs
    // just the one event.
    try {
        if (name == UserRouteEventArgs::kType) {
            routeEvents_.broadcast(UserRouteEventArgs::fromJson(body));
        } else if (name == TokenManagerEventArgs::kType) {
            tokenEvents_.broadcast(TokenManagerEventArgs::fromJson(body));
        } else if (name == DataConsumptionEventArgs::kType) {
            consumptionEvents_.broadcast(DataConsumptionEventArgs::fromJson(body));
        }
    } catch (const EventDecodeError& error) {
        log::logger().warning(std::string("RPCClient: dropping an unreadable event (") +
                              error.what() + ")");
    }
}

QCoro::Task<MethodAnswer> RPCClient::_makeRPCRequest(RPCProcedureName name, Json body) {
    // Logged before the link is tested, so a refused request still shows in the log, and before
    // `body` is moved from.
    log::logger().debug(requestLogLine(name, body));
    QPointer<ServiceLink> link = link_;
    if (!link) {
        throw LinkClosedError("RPCClient: the client was not started");
    }
    QPointer<RPCClient> self(this);
    MethodAnswer answer = co_await link->call(std::string(toString(name)), std::move(body));
    // Needed by the callers as well: call() reads errorTexts_ once this returns.
    if (!self) {
        throw LinkClosedError("RPCClient: the client was discarded before the answer came");
    }
    log::logger().debug(answerLogLine(name, answer));
    co_return answer;
}

namespace {
// The stops of stopAllRoutes, all under way at once.
struct PendingStops {
    std::size_t remaining = 0;
    std::exception_ptr firstFailure;
    OneShot<bool> allAnswered;
};

// The parameters are taken by value because the coroutine outlives the loop pass that starts it;
// the shared state lives until the last stop lets go of it.
QCoro::Task<void> stopOne(QPointer<RPCClient> client, int routeId,
                          std::shared_ptr<PendingStops> stops) {
    try {
        if (!client) {
            throw LinkClosedError("RPCClient: the client was discarded");
        }
        co_await client->stopRoute(routeId);
    } catch (...) {
        // First in order of failing, not in order of the route list.
        if (!stops->firstFailure) {
            stops->firstFailure = std::current_exception();
        }
    }
    // Reached after success and failure alike; a stop that skipped it would leave stopAllRoutes()
    // waiting forever.
    if (--stops->remaining == 0) {
        stops->allAnswered.complete(true);
    }
}
}  // namespace

QCoro::Task<void> RPCClient::stopAllRoutes() {
    QPointer<RPCClient> self(this);
    const std::vector<models::DrevikRoute> routes = co_await getAllRoutes();
    // With no routes, no stop would ever complete the one-shot, so the wait below must not be
    // reached.
    if (routes.empty()) {
        co_return;
    }
    if (!self) {
        throw LinkClosedError("RPCClient: the client was discarded");
    }
    auto stops = std::make_shared<PendingStops>();
    // Set in full before the first stop begins, since a stop can fail at once, inside the loop.
    // With three routes the count runs 3, 2, 1, 0 and completes once; counting up in the loop
    // could touch zero early.
    stops->remaining = routes.size();
    for (const models::DrevikRoute& route : routes) {
        // Each catches its own failure; the first one is raised below once all have answered.
        stopOne(self, route.id, stops);
    }
    // Does not suspend if the stops have all finished already. Nothing after it uses the client,
    // which may be gone by then.
    co_await stops->allAnswered;
    if (stops->firstFailure) {
        std::rethrow_exception(stops->firstFailure);
    }
}

}  // namespace drevik::link
