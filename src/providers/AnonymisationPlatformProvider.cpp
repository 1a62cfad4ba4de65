/*
 * Holds the platform rules and the editor's draft, and starts, stops and ticks the rules' routes.
 * Changes to a rule go to the service first and enter the local table once accepted. A route's
 * status is read from the global route table by the id the rule holds. A waiting flag per rule
 * bridges the time between a start and the route's first event. Coroutines take a ticket from one
 * shared epoch, which reset advances to make earlier work stale. Narrow signals such as
 * ruleStateChanged serve single rows, changed the rest.
 */
#include "providers/AnonymisationPlatformProvider.h"

#include <QFile>
#include <QFileInfo>

#include <QCoro/QCoroTimer>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "exchange/RulesFile.h"
#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "link/api/DrevikAPIException.h"
#include "link/api/DrevikSDKException.h"
#include "link/core/LinkError.h"
#include "models/AutoRetryParams.h"
#include "models/DrevikSDKConnSettings.h"
#include "providers/AppContext.h"
#include "providers/FailurePolicy.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/RootView.h"
#include "providers/routes/DataSourcePool.h"
#include "providers/routes/RouteSelection.h"
#include "runtime/Detached.h"
#include "runtime/log/Logger.h"

namespace drevik::providers {

using models::DrevikRoute;
using models::NodeRole;
using models::UserRouteStatus;

namespace {

// The pause after each rule launched by connectOrDisconnectMultipleRoutes: five ticked rules take
// at least half a second to launch.
constexpr std::chrono::milliseconds kMultiRouteSpacing{100};

// Waiting flags are kept under text keys: rule 7 is filed as "7", and notifyRuleState turns that
// back into the number.
std::string keyText(int key) {
    return std::to_string(key);
}

// Splitting keeps empty parts, so an empty text gives one empty line and a text ending in a line
// break gives an empty last line.
std::vector<std::string> destinationLinesOf(const QString& text) {
    std::vector<std::string> lines;
    for (const QString& line : text.split('\n')) {
        lines.push_back(line.toStdString());
    }
    return lines;
}

}  // namespace

// The context is kept by reference and used by the callbacks set up here, so it must outlive the
// provider.
AnonymisationPlatformProvider::AnonymisationPlatformProvider(AppContext& context, QObject* parent)
    : QObject(parent),
      context_(context),
      switches_(
          context,
          [&context](models::AutoRetryParams params, models::AutoRetrySettingType type) {
              return context.rpc().setAutoRetryParams(params, type);
          },
          [this] { emit changed(); }),
      waitingForStatus_(context.timings().waitingTimeout, [this](const std::string& ruleKey) {
          notifyRuleState(ruleKey);
          emit changed();
      }) {
    // A route's change reaches the one row of the rule that holds the route.
    connect(&context.global(), &GlobalProvider::routeChanged, this, [this](int routeId) {
        // An event names a route and not a rule, hence the search. A rule holds its route only
        // once its start is answered; for events that come earlier, connectRoute sends the row's
        // signal itself.
        for (const auto& [key, rule] : rules_) {
            if (rule.route && rule.route->id == routeId) {
                emit ruleStateChanged(key);
            }
        }
    });
}

AnonymisationPlatformProvider::~AnonymisationPlatformProvider() = default;

int AnonymisationPlatformProvider::nextFreeKey(const Rules& rules) {
    return exchange::RulesFile::nextFreeKey(rules);
}

bool AnonymisationPlatformProvider::isRuleWaiting(int key) const {
    return waitingForStatus_.isWaiting(keyText(key));
}

void AnonymisationPlatformProvider::startWaiting(const std::string& ruleKey) {
    waitingForStatus_.start(ruleKey);
    notifyRuleState(ruleKey);
    emit changed();
}

void AnonymisationPlatformProvider::notifyRuleState(const std::string& ruleKey) {
    bool isKey = false;
    const int key = QString::fromStdString(ruleKey).toInt(&isKey);
    // A text that is no whole number belongs to no row and is dropped without a signal.
    if (isKey) {
        emit ruleStateChanged(key);
    }
}

QString AnonymisationPlatformProvider::unknownError() const {
    return context_.locale().translations().error().unknownErrorPleaseTryAgain();
}

// --- Loading ---

QCoro::Task<void> AnonymisationPlatformProvider::fetchData() {
    // The requests run one after another and nothing is caught here. If the invisible access fails
    // to load, for instance, the new data source pool is already held, the switches keep their old
    // values and the caller gets the exception.
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    emit changed();
    dataSourcePool_ = co_await wanted(loadDataSourcePool(context_.rpc()));
    co_await wanted(context_.invisibleAccess().fetchData());
    const models::AutoRetryParams params = co_await wanted(context_.rpc().getAutoRetryParams());
    switches_.hold(params);
    emit changed();
}

// Replaces the whole table with the service's rules. A DrevikAPIException is logged and leaves the
// former table and ticks in place; any other exception goes to the caller, and then the closing
// changed() is not sent.
QCoro::Task<void> AnonymisationPlatformProvider::fetchRouteConstraints() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    try {
        rules_ = co_await wanted(context_.rpc().getPlatformRoute());
        rulesLoaded_ = true;
        // Ticks of rules that went away would count towards "every rule ticked".
        std::erase_if(selectedRouteKeys_, [this](int key) { return !rules_.contains(key); });
        emit rulesReplaced();
    } catch (const link::DrevikAPIException& error) {
        log::logger().error("Loading the platform rules failed: " + error.message());
    }
    emit changed();
}

// --- The editor's draft ---

void AnonymisationPlatformProvider::setRuleName(const QString& text) {
    draft_.ruleName = text;
    emit draftChanged();
}

void AnonymisationPlatformProvider::setSourceFilter(const QString& text) {
    draft_.sourceFilter = text;
    emit draftChanged();
}

void AnonymisationPlatformProvider::setDestinationText(const QString& text) {
    draft_.destinationText = text;
    emit draftChanged();
}

void AnonymisationPlatformProvider::setDataSourceConstraint(const std::string& display) {
    draft_.dataSource = display;
    emit draftChanged();
}

void AnonymisationPlatformProvider::setRefreshPeriod(const std::string& period) {
    draft_.refreshPeriod = period;
    emit draftChanged();
}

void AnonymisationPlatformProvider::setStartOnBoot(bool on) {
    draft_.startOnBoot = on;
    emit draftChanged();
}

void AnonymisationPlatformProvider::setTempNodeConstraint(
    NodeRole role, const models::DrevikNodeConstraint& node) {
    draft_.routeConstraint.at(role) = node;
    emit draftChanged();
}

// Sends no draftChanged, unlike the setters above, so a caller showing the chosen nodes has to
// refresh them itself.
void AnonymisationPlatformProvider::resetEditedRouteConstraint() {
    draft_.routeConstraint = models::DrevikRouteConstraint{};
}

void AnonymisationPlatformProvider::clearMultiRouteTextControllers() {
    draft_.ruleName.clear();
    draft_.sourceFilter.clear();
    draft_.destinationText.clear();
    emit draftChanged();
}

// Does not touch the draft's node choice, which resetEditedRouteConstraint clears separately; a
// successful save therefore keeps the chosen nodes in the draft.
void AnonymisationPlatformProvider::resetRouteSettings() {
    clearMultiRouteTextControllers();
    draft_.dataSource.clear();
    draft_.refreshPeriod = "Off";
    draft_.startOnBoot = false;
    emit draftChanged();
}

// Fills the draft from a stored rule for editing. An unknown key leaves the draft as it is, and
// draftChanged is sent once, after the destination lines have arrived.
QCoro::Task<void> AnonymisationPlatformProvider::showRouteDetails(int key) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const Rule* stored = rules_.find(key);
    if (!stored) {
        co_return;
    }
    const Rule rule = *stored;
    draft_.ruleName = QString::fromStdString(rule.filterName.value_or(""));
    draft_.dataSource = dataSources::toDisplay(rule.dataSource);
    draft_.startOnBoot = rule.startOnBoot;
    draft_.sourceFilter = QString::fromStdString(rule.dataSourceFilter);
    draft_.refreshPeriod = rule.refreshPeriod;
    // A rule without a constraint of its own opens with a default one, so the editor has a value
    // to change either way.
    draft_.routeConstraint =
        rule.drevikRouteConstraint.value_or(models::DrevikRouteConstraint{}).clone();
    // The rule keeps its destinations in parsed form, so the service has to write them as text
    // again. Joining with line breaks is the reverse of destinationLinesOf.
    QStringList lines;
    for (const std::string& line : co_await wanted(destinationLines(key))) {
        lines << QString::fromStdString(line);
    }
    draft_.destinationText = lines.join('\n');
    emit draftChanged();
}

QCoro::Task<std::vector<models::DrevikPlatformDestinationConstraints>>
AnonymisationPlatformProvider::parseDestination(const QString& text) {
    // The empty text still sends its one empty line, with a count of none.
    const auto lines = destinationLinesOf(text);
    // text is a reference, and both values are taken from it before the wait; reading it
    // afterwards would need the caller's string to be still alive.
    const int count = text.isEmpty() ? 0 : static_cast<int>(lines.size());
    co_return co_await context_.rpc().parseDestinationFilter(count, lines);
}

QCoro::Task<DestinationCheck> AnonymisationPlatformProvider::checkDestinationText(QString text) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    try {
        // The parsed rules are dropped, as only the service's refusal matters here. Its message
        // goes back to the editor, while a request that failed otherwise counts as no objection.
        co_await wanted(parseDestination(text));
    } catch (const link::DrevikSDKException& refusal) {
        co_return DestinationCheck{false, QString::fromStdString(refusal.message())};
    } catch (const link::LinkError&) {
        // The parser could not be asked; the save asks again and says why.
        failures::alertText(context_, "Checking the destination rules");
    }
    co_return DestinationCheck{};
}

QCoro::Task<RuleSaveOutcome> AnonymisationPlatformProvider::createNewRoute() {
    co_return co_await saveDraft(std::nullopt);
}

QCoro::Task<RuleSaveOutcome> AnonymisationPlatformProvider::saveEditedRoute(int key) {
    co_return co_await saveDraft(key);
}

// Serves both creating and editing; an empty edited means a new rule. The destination text is
// parsed first, so a refused text neither picks a key nor stores anything, and the draft is
// cleared only after the service has taken the rule.
QCoro::Task<RuleSaveOutcome> AnonymisationPlatformProvider::saveDraft(std::optional<int> edited) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const char* doing = edited ? "Saving an edited rule" : "Creating a rule";
    Rule rule;
    int key = 0;
    try {
        rule.destinationFilters = co_await wanted(parseDestination(draft_.destinationText));
        // A new rule's key comes from what the service holds, not from a table that may not
        // have been read yet: a stored rule is never written over.
        key = edited ? *edited : nextFreeKey(co_await wanted(context_.rpc().getPlatformRoute()));
    } catch (const link::DrevikSDKException& refusal) {
        co_return RuleSaveOutcome{RuleSaveOutcome::Kind::destinationRefused,
                                  QString::fromStdString(refusal.message())};
    } catch (const link::LinkError&) {
        co_return RuleSaveOutcome{RuleSaveOutcome::Kind::failed,
                                  failures::alertText(context_, doing)};
    }
    rule.id = key;
    rule.filterName = draft_.ruleName.toStdString();
    rule.dataSource = dataSources::toStored(draft_.dataSource);
    rule.dataSourceFilter = draft_.sourceFilter.toStdString();
    rule.drevikRouteConstraint = draft_.routeConstraint;
    rule.refreshPeriod = draft_.refreshPeriod;
    rule.startOnBoot = draft_.startOnBoot;
    try {
        co_await wanted(storeRule(key, rule));
    } catch (const link::LinkError&) {
        // The draft stays for the user to try again; the table shows what the service holds.
        co_return RuleSaveOutcome{RuleSaveOutcome::Kind::failed,
                                  failures::alertText(context_, doing)};
    }
    resetRouteSettings();
    co_return RuleSaveOutcome{};
}

// The service deletes first, and only then do the tick and the row go, so a refused request leaves
// both in place. A key that is not in the table is logged and counts as done.
QCoro::Task<FlowOutcome> AnonymisationPlatformProvider::deletePlatformRoute(int key) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    if (!rules_.contains(key)) {
        log::logger().warning("Route " + keyText(key) + " to delete does not exist");
        co_return FlowOutcome::done();
    }
    try {
        co_await wanted(context_.rpc().setPlatformRoute(link::DeletePlatformRouteRequest(key)));
    } catch (const link::LinkError&) {
        co_return failures::refused(context_, "Deleting a rule");
    }
    std::erase(selectedRouteKeys_, key);
    rules_.erase(key);
    emit ruleRemoved(key);
    emit changed();
    co_return FlowOutcome::done();
}

// Writes one rule, new or changed. The service is asked first: a failed request throws before the
// table is touched, and the callers turn the exception into their own outcome. The rule is taken
// by value, so it lasts through the wait whatever happens to the table entry it was copied from.
QCoro::Task<void> AnonymisationPlatformProvider::storeRule(int key, Rule rule) {
    co_await context_.rpc().setPlatformRoute(link::ModifyPlatformRouteRequest(key, rule));
    rules_.insertOrAssign(key, std::move(rule));
    emit ruleStored(key);
    emit changed();
}

// --- Destination rules as text ---

QCoro::Task<std::vector<std::string>> AnonymisationPlatformProvider::destinationLines(int key) {
    const Rule* rule = rules_.find(key);
    // An unknown rule and one without filters both answer with no lines and cost no request.
    if (!rule || rule->destinationFilters.empty()) {
        co_return std::vector<std::string>{};
    }
    co_return co_await context_.rpc().serialiseDestinationFilters(rule->destinationFilters);
}

// A failure gives an empty text, with the reason written to alert if the caller passed one. alert
// is written after a wait, so what it points to must live until the coroutine has ended.
QCoro::Task<QString> AnonymisationPlatformProvider::displayDestinationFilter(
    int key, std::optional<QString>* alert) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    std::vector<std::string> lines;
    try {
        lines = co_await wanted(destinationLines(key));
    } catch (const link::LinkError&) {
        const QString text = failures::alertText(context_, "Showing the destination rules");
        if (alert) {
            *alert = text;
        }
        co_return QString();
    }
    co_return destinationDisplay(lines);
}

QString AnonymisationPlatformProvider::destinationDisplay(
    const std::vector<std::string>& lines) const {
    const auto texts = context_.locale().translations();
    QStringList shown;
    for (const std::string& line : lines) {
        QStringList parts = QString::fromStdString(line).split(';');
        // Padding makes the three indexes below valid: "tcp; host" splits into two parts and gets
        // an empty port. Parts after the third are not shown.
        while (parts.size() < 3) {
            parts << QString();
        }
        shown << texts.common().protocol() + ": " + parts[0].trimmed() + "; " +
                     texts.common().address() + ": " + parts[1].trimmed() + "; " +
                     texts.common().port() + ": " + parts[2].trimmed();
    }
    return shown.join('\n');
}

QCoro::Task<std::map<int, QString>> AnonymisationPlatformProvider::displayDestinationFilters(
    std::vector<int> keys) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    std::map<int, QString> shown;
    std::vector<models::DrevikPlatformDestinationConstraints> all;
    std::vector<std::pair<int, std::size_t>> counts;
    for (int key : keys) {
        // Entered before anything can fail, so each key asked for is in the result, with an empty
        // text if nothing better comes.
        shown[key] = QString();
        if (const Rule* rule = rules_.find(key); rule && !rule->destinationFilters.empty()) {
            // Copied out of the table, so a reload during the wait changes neither the request nor
            // the counts.
            all.insert(all.end(), rule->destinationFilters.begin(), rule->destinationFilters.end());
            counts.emplace_back(key, rule->destinationFilters.size());
        }
    }
    if (all.empty()) {
        co_return shown;
    }
    std::vector<std::string> lines;
    try {
        lines = co_await wanted(context_.rpc().serialiseDestinationFilters(all));
    } catch (const link::LinkError&) {
        // The rows show no destination text; the next redraw asks again.
        failures::loadError(context_, "Showing the destination rules");
        co_return shown;
    }
    // The cutting below relies on one line per filter; with fewer lines, next + count would run
    // past the end of the vector.
    if (lines.size() != all.size()) {
        log::logger().error("The service wrote " + std::to_string(lines.size()) +
                            " destination rules for " + std::to_string(all.size()));
        co_return shown;
    }
    auto next = lines.begin();
    for (const auto& [key, count] : counts) {
        const auto end = next + static_cast<std::ptrdiff_t>(count);
        shown[key] = destinationDisplay(std::vector<std::string>(next, end));
        next = end;
    }
    co_return shown;
}

// --- Routes ---

UserRouteStatus AnonymisationPlatformProvider::routeStatusOf(int key) const {
    const Rule* rule = rules_.find(key);
    if (!rule) {
        return UserRouteStatus::ROUTE_INACTIVE;
    }
    // The global table's status comes first, since the route stored with the rule may be older
    // than the last event.
    if (rule->route) {
        if (const DrevikRoute* reported = context_.global().routeTable().find(rule->route->id)) {
            return reported->status;
        }
    }
    // Without a report, the stored status counts only for a rule that starts on boot. A rule
    // stored with ROUTE_ACTIVE but with startOnBoot off reads as ROUTE_INACTIVE.
    if (!rule->startOnBoot || !rule->route) {
        return UserRouteStatus::ROUTE_INACTIVE;
    }
    return rule->route->status;
}

std::optional<int> AnonymisationPlatformProvider::routeIdOf(int key) const {
    const Rule* rule = rules_.find(key);
    if (!rule || !rule->route) {
        return std::nullopt;
    }
    return rule->route->id;
}

// Stricter than routeIdOf: the id the rule holds must also be listed in the global table.
std::optional<int> AnonymisationPlatformProvider::reportedRouteId(int key) const {
    const auto id = routeIdOf(key);
    if (id && context_.global().routeTable().find(*id)) {
        return id;
    }
    return std::nullopt;
}

std::optional<std::string> AnonymisationPlatformProvider::connectedNodeIP(NodeRole role,
                                                                          int key) const {
    const auto id = routeIdOf(key);
    if (!id) {
        return std::nullopt;
    }
    const DrevikRoute* route = context_.global().routeTable().find(*id);
    // A stopped route's nodes carry nothing any more.
    if (!route || route->status == UserRouteStatus::ROUTE_INACTIVE) {
        return std::nullopt;
    }
    return models::addressAt(*route, role);
}

// Goes by presence in the global table, so a rule counts as long as its route is listed there,
// whatever the route's status.
bool AnonymisationPlatformProvider::isAnyRoutesActive() const {
    return std::any_of(rules_.begin(), rules_.end(),
                       [this](const auto& entry) { return reportedRouteId(entry.first); });
}

// Decides by the current status: anything but ROUTE_INACTIVE is stopped, so a press during
// PENDING_START or RECONNECTING disconnects. The clean-up runs only ahead of a start, and its
// failure prevents that start. connectOrDisconnectMultipleRoutes passes false because it has
// cleared the inactive routes once for all its rules.
QCoro::Task<FlowOutcome> AnonymisationPlatformProvider::connectOrDisconnect(int key,
                                                                            bool shouldCleanRoute) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    if (routeStatusOf(key) != UserRouteStatus::ROUTE_INACTIVE) {
        co_return co_await wanted(disconnectRoute(key));
    }
    if (shouldCleanRoute) {
        try {
            co_await wanted(context_.rpc().clearInactiveRoutes());
        } catch (const link::LinkError&) {
            co_return failures::refused(context_, "Clearing inactive routes");
        }
    }
    co_return co_await wanted(connectRoute(key));
}

// Starts a rule's route: sets the waiting flag, sends mode and connection settings, takes the node
// constraint the service holds, and asks for the start. The answer's id then goes into a
// provisional route, kept in the global table and with the rule, by which later events find their
// rule. The flag is cleared by the first such event in onStatusChanged, or by fail.
QCoro::Task<FlowOutcome> AnonymisationPlatformProvider::connectRoute(int key) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const auto texts = context_.locale().translations();
    link::RPCClient& rpc = context_.rpc();
    GlobalProvider& global = context_.global();
    startWaiting(keyText(key));
    // Ends a start that came to nothing. Tick and flag are both changed before the signals below,
    // so a slot that reads them back sees the final state.
    const auto fail = [this, key](QString text, bool untick) {
        if (untick) {
            std::erase(selectedRouteKeys_, key);
        }
        waitingForStatus_.clear(keyText(key));
        if (untick) {
            emit selectionChanged();
        }
        emit ruleStateChanged(key);
        emit changed();
        return FlowOutcome::refused(std::move(text));
    };
    try {
        co_await wanted(rpc.saveApplicationMode(mode()));
        // Follows the service's answer, so a failed request leaves the local mode unchanged.
        global.setApplicationMode(mode());
        // Looked up after the wait, since the rule may have been deleted meanwhile.
        const Rule* found = rules_.find(key);
        if (!found) {
            co_return fail(unknownError(), true);
        }
        // A copy: a reload, a delete or an import while the requests below wait replaces the
        // table, and a pointer into it would be left dangling.
        Rule rule = *found;
        if (rule.drevikRouteConstraint && rule.drevikRouteConstraint->hasDuplicatedNodes()) {
            // The flag stays until its time-out, so a second press cannot follow at once.
            emit changed();
            co_return FlowOutcome::refused(texts.error().errorYouHaveDuplicatedNodes());
        }
        emit changed();
        // Sent ahead of the start request, so the service has the switches' current values when it
        // starts the route.
        models::DrevikSDKConnSettings settings;
        settings.autoReconnect = switches_.autoRetry();
        settings.killSwitch = switches_.killSwitch();
        co_await wanted(rpc.setConnectionSettings(settings));

        const Rules stored = co_await wanted(rpc.getPlatformRoute());
        const Rule* kept = stored.find(key);
        if (!kept) {
            // Deleted while the start waited: nothing is left to start.
            co_return fail(unknownError(), true);
        }
        // Only the nodes are taken from the service's copy; the other fields stay as the local
        // table had them. A stored rule without a constraint leaves the local one in use.
        if (kept->drevikRouteConstraint) {
            rule.drevikRouteConstraint = kept->drevikRouteConstraint;
        }
        const link::RouteStartResponse answer =
            co_await wanted(rpc.startPrivacyRouteFromConfig(rule));
        global.setRouteStarted(answer.routeId != -1);
        const DrevikRoute provisional =
            DrevikRoute::pending(answer.routeId, models::DrevikMode::privacy);
        // The route's first events may have overtaken this answer; a provisional entry must not
        // hide the status they brought.
        const bool overtaken = global.routeTable().find(answer.routeId) != nullptr;
        if (!overtaken) {
            global.putRoute(provisional);
        }
        log::logger().debug("routeInfo = " + answer.toJson().dump());
        // The route is added to the rule as it is now. Storing the copy made before the requests
        // would undo an edit saved while they waited, and would bring back a rule deleted in that
        // time.
        if (const Rule* current = rules_.find(key)) {
            Rule updated = *current;
            updated.route = provisional;
            try {
                co_await wanted(storeRule(key, updated));
            } catch (const link::LinkError&) {
                // Does not go through fail: the start itself was accepted, so the tick and the
                // waiting flag stay and only the alert is returned.
                co_return failures::refused(context_, "Keeping the rule's route with the rule");
            }
        }
        if (overtaken) {
            // The events that overtook the answer found no rule with this route yet; the wait
            // they would have ended ends now.
            waitingForStatus_.clear(keyText(key));
            emit ruleStateChanged(key);
        }
        emit changed();
    } catch (const link::LinkError& error) {
        // A refusal of the network layer unticks the row; the platform's own refusals (no
        // nodes, no session) leave it ticked for another try.
        const bool untick = error.kind() == link::LinkErrorKind::sdk;
        co_return fail(failures::alertText(context_, "Starting the rule's route"), untick);
    }
    co_return FlowOutcome::done();
}

QCoro::Task<FlowOutcome> AnonymisationPlatformProvider::disconnectRoute(int key) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const auto id = routeIdOf(key);
    if (!id) {
        log::logger().warning("Route " + keyText(key) + " does not exist to stop");
        co_return FlowOutcome::done();
    }
    try {
        co_await wanted(context_.rpc().stopRoutes(*id));
        // Once the rule holds no route, routeStatusOf answers ROUTE_INACTIVE for it, and the next
        // press starts a new route.
        if (const Rule* current = rules_.find(key)) {
            Rule updated = *current;
            updated.route.reset();
            co_await wanted(storeRule(key, updated));
        }
        // Looks through the whole table, as routes held by no rule count too. Only ROUTE_ACTIVE
        // keeps the started flag; a route still pending or reconnecting does not.
        const models::RouteTable& table = context_.global().routeTable();
        const bool anyActive = std::any_of(table.begin(), table.end(), [](const auto& entry) {
            return entry.second.status == UserRouteStatus::ROUTE_ACTIVE;
        });
        if (!anyActive) {
            context_.global().setRouteStarted(false);
        }
    } catch (const link::LinkError&) {
        emit changed();
        co_return failures::refused(context_, "Stopping the rule's route");
    }
    emit changed();
    co_return FlowOutcome::done();
}

QCoro::Task<FlowOutcome> AnonymisationPlatformProvider::connectOrDisconnectMultipleRoutes() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    if (selectedRouteKeys_.empty()) {
        co_return FlowOutcome::done();
    }
    try {
        co_await wanted(context_.rpc().clearInactiveRoutes());
        // The first ticked row tells whether this is a start or a stop, as it does for the
        // button's text. Only a stop looks for routes that no rule holds.
        if (routeStatusOf(selectedRouteKeys_.front()) != UserRouteStatus::ROUTE_INACTIVE) {
            co_await wanted(cleanHiddenRoutes());
        }
    } catch (const link::LinkError&) {
        co_return failures::refused(context_, "Acting on the ticked routes");
    }
    // A copy, because the launched starts run during the pauses below and a refused one takes its
    // key out of selectedRouteKeys_, which would invalidate the loop's iterators.
    const std::vector<int> keys = selectedRouteKeys_;
    for (int key : keys) {
        // Each start goes on by itself; what it comes to is shown when it comes.
        runtime::runDetached(
            [](AnonymisationPlatformProvider* self, int key) -> QCoro::Task<void> {
                // The provider and the key come as parameters and not as captures: parameters are
                // copied into the coroutine's frame, while the lambda object is gone at the end of
                // the statement, before this wait is over.
                const FlowOutcome outcome = co_await self->connectOrDisconnect(key, false);
                if (outcome.alert && self->context_.rootView()) {
                    self->context_.rootView()->showAlert(*outcome.alert);
                }
            }(this, key),
            "connecting or disconnecting a ticked rule");
        co_await wanted(QCoro::sleepFor(kMultiRouteSpacing));
        emit changed();
    }
    co_return FlowOutcome::done();
}

// Stops the routes that are in the global table but belong to no rule, and only when all rules are
// ticked. With rules holding routes 4 and 5 and a table of 4, 5 and 9, route 9 is stopped here,
// and the caller then deals with 4 and 5.
QCoro::Task<void> AnonymisationPlatformProvider::cleanHiddenRoutes() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // Comparing sizes relies on each tick being unique and belonging to an existing rule;
    // setTicked, the reload and the delete keep it so.
    if (selectedRouteKeys_.size() != rules_.size()) {
        co_return;
    }
    std::vector<int> held;
    for (const auto& [key, rule] : rules_) {
        if (rule.route) {
            held.push_back(rule.route->id);
        }
    }
    // Collected before the first request, since the global table may change while a stop is
    // awaited.
    std::vector<int> hidden;
    for (const auto& [id, route] : context_.global().routeTable()) {
        if (std::find(held.begin(), held.end(), id) == held.end()) {
            hidden.push_back(id);
        }
    }
    for (int id : hidden) {
        log::logger().warning("Stop hidden route with id " + std::to_string(id));
        co_await wanted(context_.rpc().stopRoute(id));
    }
}

QCoro::Task<FlowOutcome> AnonymisationPlatformProvider::stopAllRoutes() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // The keys are copied first, because storeRule writes to the table between the steps of the
    // loop below.
    std::vector<int> keys;
    for (const auto& [key, rule] : rules_) {
        keys.push_back(key);
    }
    try {
        for (int key : keys) {
            // Read anew for each rule, as events arriving during the earlier waits may have
            // changed its route. A failed request ends the loop, and the rules handled before it
            // keep their cleared routes.
            const auto id = routeIdOf(key);
            if (routeStatusOf(key) == UserRouteStatus::ROUTE_INACTIVE || !id) {
                continue;
            }
            co_await wanted(context_.rpc().stopRoutes(*id));
            if (const Rule* current = rules_.find(key)) {
                Rule updated = *current;
                updated.route.reset();
                co_await wanted(storeRule(key, updated));
            }
        }
    } catch (const link::LinkError&) {
        emit changed();
        co_return failures::refused(context_, "Stopping the rules' routes");
    }
    emit changed();
    co_return FlowOutcome::done();
}

QCoro::Task<FlowOutcome> AnonymisationPlatformProvider::restartRoute(int key) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const auto id = routeIdOf(key);
    // Without a route there is nothing to rebuild, which counts as done. Otherwise only the
    // request is sent, and the rule's stored route and waiting flag stay as they are.
    if (!id) {
        co_return FlowOutcome::done();
    }
    try {
        co_await wanted(context_.rpc().restartRoute(*id));
    } catch (const link::LinkError&) {
        co_return failures::refused(context_, "Rebuilding the rule's route");
    }
    co_return FlowOutcome::done();
}

// --- Ticked rows ---

bool AnonymisationPlatformProvider::isCheckboxSelected(int key) const {
    return std::find(selectedRouteKeys_.begin(), selectedRouteKeys_.end(), key) !=
           selectedRouteKeys_.end();
}

bool AnonymisationPlatformProvider::canSelectCheckbox(int key) const {
    // Stays empty while nothing is ticked; otherwise the row ticked first sets the status that a
    // further row is measured against.
    std::optional<UserRouteStatus> first;
    if (!selectedRouteKeys_.empty()) {
        first = routeStatusOf(selectedRouteKeys_.front());
    }
    return routeSelection::canTick(routeStatusOf(key), first);
}

// Accepts a tick only for an existing rule that is not ticked yet and that canSelectCheckbox
// allows. New ticks go to the end, so front() remains the one set first. The signals are sent even
// when the tick is refused, so a view can draw the box as it really stands.
void AnonymisationPlatformProvider::setTicked(int key, bool ticked) {
    if (!ticked) {
        std::erase(selectedRouteKeys_, key);
    } else if (rules_.contains(key) && !isCheckboxSelected(key) && canSelectCheckbox(key)) {
        selectedRouteKeys_.push_back(key);
    }
    emit selectionChanged();
    emit changed();
}

void AnonymisationPlatformProvider::clearTicks() {
    selectedRouteKeys_.clear();
    emit selectionChanged();
    emit changed();
}

// Replaces the former ticks with what tickAll picks from all rules, each given with whether its
// route is listed in the global table.
void AnonymisationPlatformProvider::tickRowsForMultiroute() {
    std::vector<routeSelection::Row<int>> rows;
    for (const auto& [key, rule] : rules_) {
        rows.push_back({key, reportedRouteId(key).has_value()});
    }
    selectedRouteKeys_ = routeSelection::tickAll(rows);
    emit selectionChanged();
    emit changed();
}

models::MultirouteSelectionStatus AnonymisationPlatformProvider::buttonMessage() const {
    std::optional<UserRouteStatus> first;
    if (!selectedRouteKeys_.empty()) {
        first = routeStatusOf(selectedRouteKeys_.front());
    }
    return routeSelection::buttonMessage(selectedRouteKeys_.size(), rules_.size(), first,
                                         context_.global().areAllRoutesActive());
}

// --- Switches ---

QCoro::Task<FlowOutcome> AnonymisationPlatformProvider::setAutoRetry(bool on) {
    // The ticket comes from this provider's epoch, so a reset here also makes a switch request
    // under way stale.
    return switches_.setAutoRetry(on, epoch_.ticket());
}

QCoro::Task<FlowOutcome> AnonymisationPlatformProvider::setKillSwitch(bool on) {
    return switches_.setKillSwitch(on, epoch_.ticket());
}

// --- Files ---

QCoro::Task<FlowOutcome> AnonymisationPlatformProvider::importRules(QString path) {
    if (path.isEmpty()) {
        co_return FlowOutcome::done();
    }
    auto read = exchange::RulesFile::read(path);
    // read gives either the rules or a text saying what was wrong. That detail goes to the log
    // with the path, while the user gets the general message about the format.
    if (const QString* problem = std::get_if<QString>(&read)) {
        log::logger().error("Importing rules failed: " + path.toStdString() + ": " +
                            problem->toStdString());
        co_return FlowOutcome::refused(
            context_.locale().translations().error().invalidJsonFormat());
    }
    co_return co_await importRules(std::get<std::vector<Rule>>(std::move(read)));
}

QCoro::Task<FlowOutcome> AnonymisationPlatformProvider::importRules(std::vector<Rule> rules) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // One rule at a time: each key is worked out from the service's table after the rule before it
    // has been stored there, so two rules of one import do not compete for a key. Each rule costs
    // two requests.
    for (std::size_t i = 0; i < rules.size(); ++i) {
        Rule rule = rules[i];
        try {
            // Keys from what the service holds: a stored rule is never written over.
            const int key = nextFreeKey(co_await wanted(context_.rpc().getPlatformRoute()));
            rule.id = key;
            co_await wanted(storeRule(key, rule));
        } catch (const link::LinkError&) {
            // The rules stored before stay; the table shows them.
            co_return failures::refused(context_, "Importing rules");
        }
    }
    co_return FlowOutcome::done();
}

QCoro::Task<FlowOutcome> AnonymisationPlatformProvider::exportRules(QString path) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    const auto texts = context_.locale().translations();
    if (path.isEmpty()) {
        co_return FlowOutcome::done();
    }
    // The file is written from the service's rules and not from rules_, which may not have been
    // loaded yet.
    Rules stored;
    try {
        stored = co_await wanted(context_.rpc().getPlatformRoute());
    } catch (const link::LinkError&) {
        co_return failures::refused(context_, "Exporting rules");
    }
    if (const std::optional<QString> reason = exchange::RulesFile::write(path, stored)) {
        log::logger().error("Error exporting config: " + path.toStdString() + ": " +
                            reason->toStdString());
        co_return FlowOutcome::refused(
            texts.anonymisationPlatform().exportFailedReason(QFileInfo(path).fileName(), *reason));
    }
    // Not a refusal: the confirmation goes the alerts' way.
    co_return FlowOutcome{
        texts.anonymisationPlatform().rulesExportedToPath(QFileInfo(path).absoluteFilePath())};
}

// --- Shell ---

QCoro::Task<void> AnonymisationPlatformProvider::onStatusChanged(std::optional<DrevikRoute> route) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    if (!route) {
        emit changed();
        co_return;
    }
    // The rule the route belongs to holds its id since the start's answer; a route event that
    // overtook the answer finds none and the next event updates the rule.
    std::optional<int> owner;
    for (const auto& [key, rule] : rules_) {
        if (rule.route && rule.route->id == route->id) {
            owner = key;
            break;
        }
    }
    if (!owner) {
        emit changed();
        co_return;
    }
    // The first event that finds its rule ends the wait, whatever status it brings.
    waitingForStatus_.clear(keyText(*owner));
    emit ruleStateChanged(*owner);
    // Storing the reported route with the rule replaces the provisional one from the start, and
    // gives routeStatusOf a newer status to fall back on. A failed request goes to the caller.
    Rule updated = *rules_.find(*owner);
    updated.route = *route;
    co_await wanted(storeRule(*owner, updated));
}

QCoro::Task<void> AnonymisationPlatformProvider::clearReadyState() {
    // Only the mark is taken back; the rules themselves stay in the table until the next load
    // replaces them.
    rulesLoaded_ = false;
    co_await context_.invisibleAccess().clearReadyState();
}

// Drops the waiting flags, the draft's texts and the ticks, and marks the rules as not loaded
// while keeping the table. No signal is sent from here. Advancing the epoch makes the tickets
// handed out so far stale, and later calls take fresh ones.
void AnonymisationPlatformProvider::reset() {
    waitingForStatus_.clearAll();
    draft_.dataSource.clear();
    draft_.ruleName.clear();
    draft_.sourceFilter.clear();
    draft_.destinationText.clear();
    selectedRouteKeys_.clear();
    rulesLoaded_ = false;
    epoch_.advance();
}

}  // namespace drevik::providers
