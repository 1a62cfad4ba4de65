#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "models/DrevikNodeConstraint.h"
#include "models/DrevikPlatformRouteConstraint.h"
#include "models/DrevikRouteConstraint.h"
#include "models/NodeRole.h"
#include "models/OrderedMap.h"
#include "models/RouteEnums.h"
#include "models/UserRouteStatus.h"
#include "providers/FlowOutcome.h"
#include "providers/ModeController.h"
#include "providers/RetrySwitches.h"
#include "providers/WaitingFlags.h"
#include "runtime/Epoch.h"

namespace drevik::providers {

class AppContext;

// The editor's fields for one rule: what the user typed and chose, kept between openings of the
// editor until a save or a reset empties them.
struct PlatformRuleDraft {
    QString ruleName;
    QString sourceFilter;
    QString destinationText;  // one destination rule per line
    std::string dataSource;   // display form; empty: none chosen
    models::DrevikRouteConstraint routeConstraint;
    std::string refreshPeriod = "Off";
    bool startOnBoot = false;
};

// How saving a rule from the editor ended.
struct RuleSaveOutcome {
    enum class Kind { saved, destinationRefused, failed };
    Kind kind = Kind::saved;
    // destinationRefused: the service's reason, naming the line at fault; failed: the alert.
    QString text;
};

// The result of checking the destination text with the service's parser as the user types.
struct DestinationCheck {
    bool accepted = true;
    QString reason;  // the service's words, naming the line at fault
};

// The controller of the anonymisation-platform mode: the table of rules the service stores, the
// editor's draft, the rules' routes (one privacy route per rule, several at once), the ticked rows
// and the mode's two switches. Route states come only from the route table of GlobalProvider;
// the rule a route belongs to is found through the route id the rule holds.
class AnonymisationPlatformProvider : public QObject, public ModeController {
    Q_OBJECT
public:
    using Rule = models::DrevikPlatformRouteConstraint;
    using Rules = models::OrderedMap<int, Rule>;

    explicit AnonymisationPlatformProvider(AppContext& context, QObject* parent = nullptr);
    ~AnonymisationPlatformProvider() override;

    // --- State ---
    const Rules& platformRoutes() const { return rules_; }
    const Rule* rule(int key) const { return rules_.find(key); }
    bool autoRetry() const { return switches_.autoRetry(); }
    bool killSwitch() const { return switches_.killSwitch(); }
    // Display forms, in display order.
    const std::vector<std::string>& dataSourcePool() const { return dataSourcePool_; }
    const WaitingFlags& waitingForStatus() const { return waitingForStatus_; }
    bool isWaitingForAnyRule() const { return waitingForStatus_.any(); }
    bool isRuleWaiting(int key) const;
    // Sets the rule's flag and starts its waiting time-out; notifies.
    void startWaiting(const std::string& ruleKey);
    // The first load of the rule table since the page last appeared has arrived.
    bool rulesLoaded() const { return rulesLoaded_; }

    // 1 for an empty table, else one above the largest key.
    static int nextFreeKey(const Rules& rules);

    // --- Loading ---
    // The data sources, the node pools and the mode's switches; notifies. Failures pass on (the
    // page retries platform errors).
    QCoro::Task<void> fetchData();
    // The stored rules; notifies. A platform error is logged and keeps the table.
    QCoro::Task<void> fetchRouteConstraints();

    // --- The editor's draft ---
    const PlatformRuleDraft& draft() const { return draft_; }
    void setRuleName(const QString& text);
    void setSourceFilter(const QString& text);
    void setDestinationText(const QString& text);
    void setDataSourceConstraint(const std::string& display);
    void setRefreshPeriod(const std::string& period);
    void setStartOnBoot(bool on);
    void setTempNodeConstraint(models::NodeRole role, const models::DrevikNodeConstraint& node);
    // A fresh, all-automatic constraint for the next opening of the editor.
    void resetEditedRouteConstraint();
    // Empties the three texts.
    void clearMultiRouteTextControllers();
    // Empties the whole draft.
    void resetRouteSettings();
    // Fills the draft from a stored rule (its destination rules as text through the service).
    QCoro::Task<void> showRouteDetails(int key);
    // Parses the draft's destination text and stores a new rule under the next key free at the
    // service, or the edited rule under its own key. The table changes and the draft is emptied
    // only once the service has stored the rule; a refusal keeps the draft.
    QCoro::Task<RuleSaveOutcome> createNewRoute();
    QCoro::Task<RuleSaveOutcome> saveEditedRoute(int key);
    // The service's parser on a destination text; nothing is stored.
    QCoro::Task<DestinationCheck> checkDestinationText(QString text);
    // The rule leaves the table once the service has deleted it.
    QCoro::Task<FlowOutcome> deletePlatformRoute(int key);

    // --- Destination rules as text ---
    // The rule's destination rules as the service writes them, one per line ("tcp;any;!80").
    QCoro::Task<std::vector<std::string>> destinationLines(int key);
    // For the table: "Protocol: tcp; Address: any; Port: !80", one line per rule. Failures give
    // the empty text and an alert.
    QCoro::Task<QString> displayDestinationFilter(int key, std::optional<QString>* alert = nullptr);
    // The same for several rules with one request to the service; rules without destination
    // rules give the empty text.
    QCoro::Task<std::map<int, QString>> displayDestinationFilters(std::vector<int> keys);

    // --- Routes ---
    // Starts the rule's route when it is inactive, else stops it.
    QCoro::Task<FlowOutcome> connectOrDisconnect(int key, bool shouldCleanRoute = true);
    // Connects or disconnects the ticked rules, 100 ms apart.
    QCoro::Task<FlowOutcome> connectOrDisconnectMultipleRoutes();
    // Stops every rule's running route (the session has expired).
    QCoro::Task<FlowOutcome> stopAllRoutes();
    // Asks the service to build the rule's route again; nothing when the rule holds no route.
    QCoro::Task<FlowOutcome> restartRoute(int key);

    models::UserRouteStatus routeStatusOf(int key) const;
    // The rule's route id while the service reports it.
    std::optional<int> reportedRouteId(int key) const;
    std::optional<int> routeIdOf(int key) const;
    std::optional<std::string> connectedNodeIP(models::NodeRole role, int key) const;
    bool isAnyRoutesActive() const;
    bool areAllRoutesInactive() const { return !isAnyRoutesActive(); }

    // --- Ticked rows ---
    const std::vector<int>& selectedRouteKeys() const { return selectedRouteKeys_; }
    bool isMultipleRoutesSelected() const { return !selectedRouteKeys_.empty(); }
    bool isCheckboxSelected(int key) const;
    bool canSelectCheckbox(int key) const;
    // Ticks (at the end) or unticks one row; a tick the rules refuse changes nothing.
    void setTicked(int key, bool ticked);
    void clearTicks();
    // The header tick box.
    void tickRowsForMultiroute();
    models::MultirouteSelectionStatus buttonMessage() const;

    // --- Switches ---
    // Each switch changes once the service has stored it; a refusal notifies with the switches
    // as the service holds them.
    QCoro::Task<FlowOutcome> setAutoRetry(bool on);
    QCoro::Task<FlowOutcome> setKillSwitch(bool on);

    // --- Files ---
    // Adds the rules of a JSON list file under fresh keys; "Invalid JSON format." when it is not
    // one, and then nothing is stored.
    QCoro::Task<FlowOutcome> importRules(QString path);
    // Adds the rules under fresh keys, one after the other; a refusal keeps those stored before.
    QCoro::Task<FlowOutcome> importRules(std::vector<Rule> rules);
    // Writes the stored rules to the file, atomically, as the list import reads.
    QCoro::Task<FlowOutcome> exportRules(QString path);

    // --- Shell ---
    QCoro::Task<void> onStatusChanged(std::optional<models::DrevikRoute> route) override;
    QCoro::Task<void> clearReadyState() override;
    // The link to the service restarts: no route event for an earlier start will come.
    void reset() override;
    bool isWaiting() const override { return isWaitingForAnyRule(); }

signals:
    // The mode's own state: the switches, the loading, the ticked rules' button.
    void changed();
    // What one table row shows, each followed by `changed`. The rules were read anew:
    void rulesReplaced();
    // One rule was stored at the service, added or changed (its route too):
    void ruleStored(int key);
    void ruleRemoved(int key);
    // The state of one rule's route changed: its status, the wait for it to answer:
    void ruleStateChanged(int key);
    // The ticked rules changed, and with them which rows can be ticked:
    void selectionChanged();
    // The editor's draft changed; only the editor shows it, so nothing else is told.
    void draftChanged();

private:
    // Tells the row of the rule under the waiting flags' key.
    void notifyRuleState(const std::string& ruleKey);
    // `edited`: the key of the rule edited; none for a new rule.
    QCoro::Task<RuleSaveOutcome> saveDraft(std::optional<int> edited);
    QCoro::Task<std::vector<models::DrevikPlatformDestinationConstraints>> parseDestination(
        const QString& text);
    QCoro::Task<FlowOutcome> connectRoute(int key);
    QCoro::Task<FlowOutcome> disconnectRoute(int key);
    QCoro::Task<void> cleanHiddenRoutes();
    // Stores the rule at the service, then puts it into the table and notifies.
    QCoro::Task<void> storeRule(int key, Rule rule);
    QString unknownError() const;
    QString destinationDisplay(const std::vector<std::string>& lines) const;

    AppContext& context_;
    Rules rules_;
    bool rulesLoaded_ = false;
    RetrySwitches switches_;
    std::vector<std::string> dataSourcePool_;
    WaitingFlags waitingForStatus_;
    std::vector<int> selectedRouteKeys_;
    PlatformRuleDraft draft_;
    // Moved on by reset: work begun for an earlier connection ends at its next wait.
    runtime::Epoch epoch_{this};
};

}  // namespace drevik::providers
