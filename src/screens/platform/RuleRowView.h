#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "components/kit/DVButtonType.h"
#include "components/kit/DVStatusIndicator.h"
#include "models/DrevikNode.h"
#include "models/DrevikNodeConstraint.h"
#include "models/DrevikRoute.h"
#include "models/DrevikRouteConstraint.h"
#include "models/NodeRole.h"
#include "models/UserRouteStatus.h"

namespace drevik::i18n {
class Translations;
}
namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

// Everything one row of the rule table shows, so a row is redrawn only when what it shows
// differs.
struct RuleRowView {
    int key = 0;
    QString name;
    // Drawn as plain values by the table.
    QString source;
    QString sourceFilter;
    bool startOnBoot = false;
    // The rule's route while the service reports it ("Active reference ID").
    std::optional<int> activeRouteId;
    models::UserRouteStatus status = models::UserRouteStatus::ROUTE_INACTIVE;
    QString statusText;
    components::DVStatusIndicatorState indicator = components::DVStatusIndicatorState::inactive;
    QString refreshPeriod;
    QString routeText;
    // The destination rules as the table shows them; the rule model fills them in from the
    // service's answer.
    QString destinations;
    QString connectLabel;
    components::DVButtonType connectType = components::DVButtonType::primary;
    bool connectDisabled = false;
    // The reconnecting states count down to the service's next retry instead.
    bool countdown = false;
    bool editable = true;  // Edit and Delete
    bool ticked = false;
    bool tickable = true;

    bool operator==(const RuleRowView&) const = default;

    static RuleRowView of(const providers::AppContext& context, int key);
};

// The status line of a rule's row.
QString ruleStatusText(const i18n::Translations& texts, models::UserRouteStatus status);

// What one position of the route text says: its constraint, or the node the running route uses.
// `pool` is the role's node pool, `allNodes` every listed node.
QString ruleNodeDisplay(const i18n::Translations& texts,
                        const std::optional<models::DrevikNodeConstraint>& constraint,
                        const std::vector<models::DrevikNode>& pool,
                        const std::vector<models::DrevikNode>& allNodes,
                        const std::optional<std::string>& currentAddress);

// The five positions, one indented line each, as the table shows them.
QString ruleRouteText(
    const i18n::Translations& texts, const std::optional<models::DrevikRouteConstraint>& constraint,
    const std::optional<models::DrevikRoute>& current,
    const std::function<const std::vector<models::DrevikNode>&(models::NodeRole)>& poolOf,
    const std::vector<models::DrevikNode>& allNodes);

}  // namespace drevik::screens
