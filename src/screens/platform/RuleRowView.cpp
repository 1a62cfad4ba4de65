/*
 * Turns the providers' state for one rule into the plain values that a table row draws.
 * RuleRowView::of() looks the rule up, derives the status, label and button state from its route,
 * and hands the constraint and the reported route to ruleRouteText(), which builds one line per
 * position through ruleNodeDisplay(). The functions keep no state, so a row is a snapshot: after a
 * provider changes it has to be built again, and can then be compared with the earlier one.
 */
#include "screens/platform/RuleRowView.h"

#include "i18n/LocaleSettings.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/routes/DataSourcePool.h"
#include "screens/common/ChoiceText.h"
#include "screens/common/RouteActionLabel.h"

namespace drevik::screens {

using components::DVButtonType;
using components::DVStatusIndicatorState;
using models::NodeRole;
using models::UserRouteStatus;

namespace {

// PENDING_RECONNECTION counts too, although ruleStatusText() words it as retrying: in these states
// the row shows a countdown.
bool reconnecting(UserRouteStatus status) {
    return status == UserRouteStatus::RECONNECTING ||
           status == UserRouteStatus::RECONNECTING_WITH_KILLSW ||
           status == UserRouteStatus::PENDING_RECONNECTION;
}

}  // namespace

// There is no default label, so a compiler that checks enum switches can point out a status added
// later; the return after the switch serves a value outside the enum.
QString ruleStatusText(const i18n::Translations& texts, UserRouteStatus status) {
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
            return texts.status().reconnecting();
        case UserRouteStatus::PENDING_RECONNECTION:
            return texts.anonymisationPlatform().retrying();
    }
    return texts.status().disconnected();
}

// Tests the constraint in a fixed order: automatic, country, ip, then continent. A known current
// address replaces a fixed choice, while automatic keeps its word and puts the address on a second
// line. With ip X and no current address, a listed node X in Malta gives "X (Malta)" and an
// unlisted one "X (unknown)".
QString ruleNodeDisplay(const i18n::Translations& texts,
                        const std::optional<models::DrevikNodeConstraint>& constraint,
                        const std::vector<models::DrevikNode>& pool,
                        const std::vector<models::DrevikNode>& allNodes,
                        const std::optional<std::string>& currentAddress) {
    if (!constraint) {
        return QStringLiteral("N/A");
    }
    QString current;
    if (currentAddress) {
        std::string country;
        // An address that is not in the role's pool leaves the country empty, and the text is
        // still made.
        for (const auto& node : pool) {
            if (node.address == *currentAddress) {
                country = node.country;
            }
        }
        current = texts.invisibleAccess().currentInfoCountry(*currentAddress, country);
    }
    const QString spaced = QStringLiteral(" ") + current;
    if (constraint->isAutomatic()) {
        const QString automatic = texts.invisibleAccess().advanced().automatic();
        return current.isEmpty() ? automatic : automatic + QStringLiteral("\n    ") + current;
    }
    if (constraint->country) {
        return current.isEmpty() ? QString::fromStdString(*constraint->country) : spaced;
    }
    if (constraint->ip) {
        if (!current.isEmpty()) {
            return spaced;
        }
        std::string country = "unknown";
        for (const auto& node : allNodes) {
            if (node.address == *constraint->ip) {
                country = node.country;
                break;
            }
        }
        return QString::fromStdString(*constraint->ip + " (" + country + ")");
    }
    return current.isEmpty() ? QString::fromStdString(constraint->continent.value_or("")) : spaced;
}

// Without a constraint each slot stays empty and its line reads N/A, even if a current route is
// given.
QString ruleRouteText(const i18n::Translations& texts,
                      const std::optional<models::DrevikRouteConstraint>& constraint,
                      const std::optional<models::DrevikRoute>& current,
                      const std::function<const std::vector<models::DrevikNode>&(NodeRole)>& poolOf,
                      const std::vector<models::DrevikNode>& allNodes) {
    const auto& names = texts.noTranslate();
    const std::pair<NodeRole, QString> lines[] = {
        {NodeRole::pu1, names.pu1()},        {NodeRole::pu2, names.pu2()},
        {NodeRole::master, names.master2()}, {NodeRole::slave, names.slave()},
        {NodeRole::holo, names.holonode2()},
    };
    QString text;
    for (const auto& [role, name] : lines) {
        std::optional<models::DrevikNodeConstraint> slot;
        if (constraint) {
            slot = constraint->at(role);
        }
        const std::optional<std::string> address =
            current ? models::addressAt(*current, role) : std::optional<std::string>();
        text += QStringLiteral("    ") + name + QStringLiteral(": ") +
                ruleNodeDisplay(texts, slot, poolOf(role), allNodes, address) + '\n';
    }
    return text + QStringLiteral("    ");
}

// An unknown key gives a row with just the key set and the defaults for the rest: inactive,
// editable, tickable. The status, ticked and countdown are worked out before the fields that
// depend on them.
RuleRowView RuleRowView::of(const providers::AppContext& context, int key) {
    const auto texts = context.locale().translations();
    const providers::AnonymisationPlatformProvider& platform = context.anonymisationPlatform();
    const providers::InvisibleAccessProvider& access = context.invisibleAccess();
    const providers::GlobalProvider& global = context.global();
    RuleRowView row;
    row.key = key;
    const auto* rule = platform.rule(key);
    if (!rule) {
        return row;
    }
    const std::string name = rule->filterName.value_or("");
    row.name = name.empty() ? texts.anonymisationPlatform().noName() : QString::fromStdString(name);
    row.source = QString::fromStdString(providers::dataSources::toDisplay(rule->dataSource));
    row.sourceFilter = QString::fromStdString(rule->dataSourceFilter);
    row.startOnBoot = rule->startOnBoot;
    row.activeRouteId = platform.reportedRouteId(key);
    row.status = platform.routeStatusOf(key);
    row.statusText = ruleStatusText(texts, row.status);
    row.indicator = row.status == UserRouteStatus::ROUTE_ACTIVE ? DVStatusIndicatorState::active
                    : row.status == UserRouteStatus::ROUTE_INACTIVE
                        ? DVStatusIndicatorState::inactive
                        : DVStatusIndicatorState::loading;
    row.refreshPeriod = choiceText(
        texts, QString::fromStdString(rule->refreshPeriod.empty() ? "Off" : rule->refreshPeriod));
    std::optional<models::DrevikRoute> current;
    // The route stays empty unless an id is reported and the route table also holds it; the text
    // then falls back to the constraints.
    if (row.activeRouteId) {
        if (const auto* reported = global.routeTable().find(*row.activeRouteId)) {
            current = *reported;
        }
    }
    // The lambda names its return type because otherwise it would return the pool by value, and
    // the reference passed on by std::function would point to a dead copy.
    row.routeText = ruleRouteText(
        texts, rule->drevikRouteConstraint, current,
        [&access](NodeRole role) -> const std::vector<models::DrevikNode>& {
            return access.nodePool(role);
        },
        access.allNodes());
    const bool waiting = platform.isRuleWaiting(key);
    row.ticked = platform.isCheckboxSelected(key);
    // A ticked rule stays tickable even when canSelectCheckbox() refuses it, so that the tick can
    // be taken off again.
    row.tickable = row.ticked || platform.canSelectCheckbox(key);
    row.countdown = reconnecting(row.status);
    row.connectLabel = routeActionLabel(texts, row.status, waiting);
    row.connectType = row.status == UserRouteStatus::ROUTE_INACTIVE ? DVButtonType::primary
                                                                    : DVButtonType::secondary;
    // Waiting blocks the button except during a countdown: an unticked rule in RECONNECTING stays
    // pressable while waiting, one in ROUTE_INACTIVE does not. A tick or PENDING_STOP blocks it in
    // either case.
    row.connectDisabled = row.status == UserRouteStatus::PENDING_STOP || row.ticked ||
                          (!row.countdown && waiting) ||
                          (row.countdown && row.status == UserRouteStatus::PENDING_START);
    row.editable = row.status == UserRouteStatus::ROUTE_INACTIVE;
    return row;
}

}  // namespace drevik::screens
