/*
 * Runs the access page: it loads the node lists, the stored hop constraint and the retry switches,
 * stores the user's changes, and starts or stops the route. The route itself lives in
 * GlobalProvider's table, and everything shown about it is derived from there. Three pieces of
 * state keep overlapping work apart: the epoch ends work begun before a reset, userChanges_ lets a
 * load notice that the user acted while it was waiting, and sending_ holds the constraint on its
 * way to the service so that quick changes build on each other.
 */
#include "providers/InvisibleAccessProvider.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_set>

#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "link/core/LinkError.h"
#include "models/AutoRetryParams.h"
#include "models/DistinctNodeValues.h"
#include "models/DrevikSDKConnSettings.h"
#include "providers/AppContext.h"
#include "providers/FailurePolicy.h"
#include "providers/GlobalProvider.h"
#include "runtime/log/Logger.h"

namespace drevik::providers {

using models::DrevikNode;
using models::DrevikNodeConstraint;
using models::DrevikRouteConstraint;
using models::NodeRole;
using models::UserRouteStatus;

namespace {

std::size_t slot(NodeRole role) {
    // The enumerator's value is used directly as the index into the per-role pools, so each role's
    // value must stay below their size.
    return static_cast<std::size_t>(role);
}

}  // namespace

InvisibleAccessProvider::InvisibleAccessProvider(AppContext& context, QObject* parent)
    : QObject(parent),
      context_(context),
      switches_(
          context,
          [&context](models::AutoRetryParams params, models::AutoRetrySettingType type) {
              // The shared switch logic sends through this call, which ties it to the access
              // route's own retry parameters.
              return context.rpc().setInvAccessAutoRetryParams(params, type);
          },
          [this] { emit changed(); }) {
    waitTimer_.setSingleShot(true);
    connect(&waitTimer_, &QTimer::timeout, this, [this] {
        // The flag is checked so that changed is emitted only when the time-out really ends a
        // wait.
        if (waiting_) {
            waiting_ = false;
            emit changed();
        }
    });
}

void InvisibleAccessProvider::startWaiting() {
    waiting_ = true;
    // Starting a running QTimer restarts it, so a new attempt gets the full waiting time and not
    // the rest of the previous one.
    waitTimer_.start(context_.timings().waitingTimeout);
    emit changed();
}

void InvisibleAccessProvider::stopWaiting() {
    waiting_ = false;
    waitTimer_.stop();
}

void InvisibleAccessProvider::setCanToggleMap(bool canToggle) {
    canToggleMap_ = canToggle;
    emit changed();
}

void InvisibleAccessProvider::toggleCustomNodes() {
    showCustomNodes_ = !showCustomNodes_;
    emit changed();
}

UserRouteStatus InvisibleAccessProvider::status() const {
    const auto route = context_.global().accessRoute();
    // No route at all counts as inactive, which makes connectOrDisconnect start one.
    return route ? route->status : UserRouteStatus::ROUTE_INACTIVE;
}

QCoro::Task<void> InvisibleAccessProvider::fetchData() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    link::RPCClient& rpc = context_.rpc();
    // All three requests go out before the first answer is awaited.
    auto puTask = rpc.getListSnodes();
    auto masterTask = rpc.getListMaster();
    auto holoTask = rpc.getListHolo();
    std::vector<DrevikNode> pu = co_await wanted(std::move(puTask));
    std::vector<DrevikNode> master = co_await wanted(std::move(masterTask));
    std::vector<DrevikNode> holo = co_await wanted(std::move(holoTask));
    // Nothing is replaced until all three answers are in, so a failed request leaves the old pools
    // whole. The one list from getListSnodes serves three roles.
    nodePools_[slot(NodeRole::pu1)] = pu;
    nodePools_[slot(NodeRole::pu2)] = pu;
    nodePools_[slot(NodeRole::slave)] = pu;
    nodePools_[slot(NodeRole::master)] = master;
    nodePools_[slot(NodeRole::holo)] = holo;

    allNodes_.clear();
    std::unordered_set<std::string> addresses;
    for (const auto* list : {&pu, &master, &holo}) {
        for (const DrevikNode& node : *list) {
            // The first entry for an address wins: a node listed in both pu and master is kept
            // once, as the pu list describes it, and nodeByIP returns that entry.
            if (addresses.insert(node.address).second) {
                allNodes_.push_back(node);
            }
        }
    }
    for (NodeRole role : models::kNodeRoles) {
        countryPools_[slot(role)] = distinctValues(nodePools_[slot(role)], &DrevikNode::country);
        continentPools_[slot(role)] =
            distinctValues(nodePools_[slot(role)], &DrevikNode::continent);
    }

    // If the counter is 4 here and the user changes a hop during the read, it becomes 5 and the
    // answer is dropped, so the older stored constraint cannot overwrite the newer choice.
    const std::uint64_t changesBeforeConstraint = userChanges_;
    const auto stored = co_await wanted(rpc.getAccessRoute());
    if (userChanges_ == changesBeforeConstraint) {
        // Nothing stored is a valid answer too: it gives the default constraint and counts as
        // loaded.
        routeConstraint_ = stored.value_or(DrevikRouteConstraint{});
        constraintLoaded_ = true;
    }

    // A fresh snapshot, so a change made during the constraint read does not also discard the
    // switches, which are requested only now.
    const std::uint64_t changesBeforeSwitches = userChanges_;
    const models::AutoRetryParams params = co_await wanted(rpc.getInvAccessAutoRetryParams());
    if (userChanges_ == changesBeforeSwitches) {
        switches_.hold(params);
    }
    emit changed();
}

QCoro::Task<std::optional<DrevikRouteConstraint>>
InvisibleAccessProvider::loadDrevikRouteConstraint() {
    co_return co_await context_.rpc().getAccessRoute();
}

QCoro::Task<std::optional<DrevikRouteConstraint>> InvisibleAccessProvider::updateRouteConstraint() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    auto stored = co_await wanted(loadDrevikRouteConstraint());
    // With nothing stored the local constraint stays as it is, whereas fetchData falls back to the
    // default one.
    if (stored) {
        routeConstraint_ = *stored;
        constraintLoaded_ = true;
    }
    co_return stored;
}

QCoro::Task<FlowOutcome> InvisibleAccessProvider::connectOrDisconnect() {
    // Every status but ROUTE_INACTIVE leads to a stop, so pressing during PENDING_START cancels
    // the attempt.
    if (status() != UserRouteStatus::ROUTE_INACTIVE) {
        const runtime::Epoch::Ticket wanted = epoch_.ticket();
        // Every route of the service, not only the access route.
        co_await wanted(context_.rpc().stopAllRoutes());
        emit changed();
        co_return FlowOutcome::done();
    }
    co_return co_await startAccessRoute();
}

QCoro::Task<FlowOutcome> InvisibleAccessProvider::startAccessRoute() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    startWaiting();
    link::RPCClient& rpc = context_.rpc();
    GlobalProvider& global = context_.global();

    std::optional<QString> failure;
    try {
        // The service stores the mode first, and the local copy follows only on success, so a
        // failure here leaves the client's mode unchanged.
        co_await wanted(rpc.saveApplicationMode(mode()));
        global.setApplicationMode(mode());

        // The mode has been switched by now, and it stays switched when duplicated nodes lead to a
        // refusal.
        if (routeConstraint_.hasDuplicatedNodes()) {
            // `waiting` stays until its time-out, so a second press cannot follow at once.
            co_return FlowOutcome::refused(
                context_.locale().translations().error().errorYouHaveDuplicatedNodes());
        }
        emit changed();

        models::DrevikSDKConnSettings settings;
        settings.autoReconnect = switches_.autoRetry();
        settings.killSwitch = switches_.killSwitch();
        // The settings and the stored constraint are both awaited before the start request, so the
        // route starts with the current switches and with the hops the service holds.
        co_await wanted(rpc.setConnectionSettings(settings));
        co_await wanted(updateRouteConstraint());

        const link::RouteStartResponse answer =
            co_await wanted(rpc.startPrivacyRoute(routeConstraint_));
        // The route's first events may have overtaken this answer; a provisional entry must
        // not hide the status they brought.
        if (!global.routeTable().find(answer.routeId)) {
            global.putRoute(
                models::DrevikRoute::pending(answer.routeId, models::DrevikMode::privacy));
        }
        emit changed();
        log::logger().debug("routeInfo = " + answer.toJson().dump());
    } catch (const link::LinkError&) {
        // Only the text is taken here. The refusal is built after the check below, so that a
        // failure from an earlier connection is not reported to the user.
        failure = failures::alertText(context_, "Starting the access route");
    }
    wanted.throwIfAbandoned();
    emit changed();
    if (failure) {
        stopWaiting();
        co_return FlowOutcome::refused(*failure);
    }
    co_return FlowOutcome::done();
}

QCoro::Task<FlowOutcome> InvisibleAccessProvider::setAutoRetry(bool on) {
    // Counted before the request goes out, so a load already waiting for its answer leaves the
    // switches alone. This is a plain function that hands on the inner task, and the ticket is
    // taken at the call.
    ++userChanges_;
    return switches_.setAutoRetry(on, epoch_.ticket());
}

QCoro::Task<FlowOutcome> InvisibleAccessProvider::setKillSwitch(bool on) {
    ++userChanges_;
    return switches_.setKillSwitch(on, epoch_.ticket());
}

// Applies one edit to a copy of the newest known constraint and sends the whole copy. The function
// object is held by value across the waits, but doing is only a view, so its text must outlive the
// task, as string literals do.
QCoro::Task<FlowOutcome> InvisibleAccessProvider::changeConstraint(
    std::function<void(DrevikRouteConstraint&)> change, std::string_view doing) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    ++userChanges_;
    link::RPCClient& rpc = context_.rpc();
    std::optional<DrevikRouteConstraint> sent;
    try {
        // Another view may have stored hops, and until the first load after a new connection
        // or sign-in the local hops are the reset, all automatic ones.
        if (!sending_) {
            auto stored = co_await wanted(rpc.getAccessRoute());
            // A change that went out while this read was on its way is newer than the read.
            if (!sending_) {
                routeConstraint_ = stored.value_or(DrevikRouteConstraint{});
                constraintLoaded_ = true;
            }
        }
        // Suppose hop A is being sent when the user changes hop B. The second call finds sending_
        // set, skips the read and edits the copy that already contains A, so its request carries
        // both changes.
        sent = sending_.value_or(routeConstraint_);
        change(*sent);
        // Set before the wait, because a second change can begin while this request is under way.
        sending_ = sent;
        co_await wanted(rpc.setAccessRoute(models::SetPlatformConstraintCommand::add, *sent));
    } catch (const link::LinkError&) {
        // The constraint shows again what the service holds.
        if (sent && sending_ == sent) {
            // Cleared before failures::refused, which may throw. If a newer change has replaced
            // sending_, that value belongs to the newer call and stays; if the read failed, sent
            // is empty and there is nothing to clear.
            sending_.reset();
        }
        emit changed();
        co_return failures::refused(context_, doing);
    }
    // In the example of A and B, the answer for A finds the combined constraint in sending_ and
    // leaves it there; the answer for B clears it.
    if (sending_ == sent) {
        sending_.reset();
    }
    routeConstraint_ = *sent;
    constraintLoaded_ = true;
    // A load that read before the store landed must not put the old constraint back.
    ++userChanges_;
    emit changed();
    co_return FlowOutcome::done();
}

QCoro::Task<FlowOutcome> InvisibleAccessProvider::setStartOnBoot(bool on) {
    co_return co_await changeConstraint(
        [on](DrevikRouteConstraint& constraint) { constraint.startOnBoot = on; },
        "Switching the access route's start on boot");
}

QCoro::Task<FlowOutcome> InvisibleAccessProvider::setNodeConstraint(
    NodeRole role, DrevikNodeConstraint nodeConstraint) {
    co_return co_await changeConstraint(
        [role, nodeConstraint](DrevikRouteConstraint& constraint) {
            // The role's whole constraint is replaced, while the other roles keep what the newest
            // known constraint holds for them.
            constraint.at(role) = nodeConstraint;
        },
        "Storing the access route's node constraint");
}

const std::vector<DrevikNode>& InvisibleAccessProvider::nodePool(NodeRole role) const {
    // A reference into storage that fetchData overwrites, so a caller that waits in between should
    // copy what it needs.
    return nodePools_[slot(role)];
}

const std::vector<std::string>& InvisibleAccessProvider::countryPool(NodeRole role) const {
    return countryPools_[slot(role)];
}

const std::vector<std::string>& InvisibleAccessProvider::continentPool(NodeRole role) const {
    return continentPools_[slot(role)];
}

DrevikNode InvisibleAccessProvider::nodeByIP(const std::string& address) const {
    const auto found =
        std::find_if(allNodes_.begin(), allNodes_.end(),
                     [&](const DrevikNode& node) { return node.address == address; });
    // An address in none of the loaded lists still gives a node, so callers need not handle a
    // missing one.
    return found != allNodes_.end() ? *found : DrevikNode::unknown(address);
}

std::optional<models::DrevikRoute> InvisibleAccessProvider::connectedRoute() const {
    auto route = context_.global().accessRoute();
    // A stopped route's nodes carry nothing any more: showing them would pass a stale route off
    // as the user's.
    if (!route || route->status == UserRouteStatus::ROUTE_INACTIVE) {
        return std::nullopt;
    }
    return route;
}

std::optional<std::string> InvisibleAccessProvider::connectedNodeIP(NodeRole role) const {
    const auto route = connectedRoute();
    // While routeStarted is set no address is given, even if the table already has a running
    // route.
    if (!route || context_.global().routeStarted()) {
        return std::nullopt;
    }
    return models::addressAt(*route, role);
}

std::optional<NodeRole> InvisibleAccessProvider::roleOf(const DrevikNode& node) const {
    const auto route = connectedRoute();
    // The roles are tried in this order, the chosen hop before the running one within each. A node
    // running as pu1 but chosen as holo is therefore reported as pu1.
    for (NodeRole role :
         {NodeRole::pu1, NodeRole::pu2, NodeRole::master, NodeRole::slave, NodeRole::holo}) {
        if (routeConstraint_.at(role).ip == node.address) {
            return role;
        }
        if (route && models::addressAt(*route, role) == node.address) {
            return role;
        }
    }
    return std::nullopt;
}

QCoro::Task<void> InvisibleAccessProvider::onStatusChanged(std::optional<models::DrevikRoute>) {
    // The route argument is not needed: GlobalProvider updates its table before forwarding, and
    // status() reads from there. The event itself ends the wait for a reaction to the button.
    stopWaiting();
    emit changed();
    co_return;
}

QCoro::Task<void> InvisibleAccessProvider::clearReadyState() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const std::uint64_t changesBefore = userChanges_;
    const models::AutoRetryParams params =
        co_await wanted(context_.rpc().getInvAccessAutoRetryParams());
    // The same guard as in fetchData: a switch moved during the read keeps the user's value. The
    // custom node list is closed either way.
    if (userChanges_ == changesBefore) {
        switches_.hold(params);
    }
    showCustomNodes_ = false;
    emit changed();
}

void InvisibleAccessProvider::reset() {
    showCustomNodes_ = false;
    // A value left here would make the next changeConstraint build on it instead of reading what
    // the service holds.
    sending_.reset();
    routeConstraint_ = DrevikRouteConstraint{};
    constraintLoaded_ = false;
    // Waits that hold an older ticket end from here on. The node pools and switches are not
    // emptied and stay until the next load replaces them.
    epoch_.advance();
}

void InvisibleAccessProvider::clearInvisibleAccess() {
    // reset emits nothing itself, so this variant adds the signal for views that are still showing
    // the page.
    reset();
    emit changed();
}

}  // namespace drevik::providers
