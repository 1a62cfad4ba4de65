/*
 * Feeds the node-selection panel of the rule editor from the providers. Constraints are read from
 * and written to the draft held by the platform provider, the choices come from the node pools,
 * and the route key, when there is one, decides whether a running route's node is shown and
 * whether the selectors are locked. The class keeps no copy of this data: the providers' signals
 * lead to refresh().
 */
#include "screens/platform/PlatformRuleNodePanel.h"

#include "i18n/LocaleSettings.h"
#include "providers/AnonymisationPlatformProvider.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/common/HopConstraintText.h"

namespace drevik::screens {

using models::DrevikNodeConstraint;
using models::NodeRole;

PlatformRuleNodePanel::PlatformRuleNodePanel(providers::AppContext& context,
                                             std::optional<int> routeKey, QWidget* parent)
    : RouteConstraintCustomization(context.locale(), parent),
      context_(context),
      routeKey_(routeKey) {
    setObjectName(QStringLiteral("platformRuleNodePanel"));
    using Platform = providers::AnonymisationPlatformProvider;
    connect(&platform(), &Platform::draftChanged, this, &PlatformRuleNodePanel::refresh);
    // The edited rule's route decides whether its positions can be changed.
    const auto ownRule = [this](int key) {
        // An empty routeKey_ equals no int, so a panel without a route key ignores both route
        // signals.
        if (routeKey_ == key) {
            refresh();
        }
    };
    connect(&platform(), &Platform::ruleStateChanged, this, ownRule);
    connect(&platform(), &Platform::ruleStored, this, ownRule);
    // The choices come from the node pools.
    connect(&context.invisibleAccess(), &providers::InvisibleAccessProvider::changed, this,
            &PlatformRuleNodePanel::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &PlatformRuleNodePanel::refresh);
    // Runs once context_ and routeKey_ are set; virtual calls made from the base constructor would
    // not reach this class's overrides.
    refresh();
}

providers::AnonymisationPlatformProvider& PlatformRuleNodePanel::platform() const {
    return context_.anonymisationPlatform();
}

QString PlatformRuleNodePanel::nodeDisplayConstraint(NodeRole role) const {
    return hopConstraintText(
        platform().draft().routeConstraint.at(role),
        routeKey_ ? platform().connectedNodeIP(role, *routeKey_) : std::nullopt, role,
        context_.invisibleAccess(), locale().translations());
}

// Without a route key the selectors stay open. With one, only ROUTE_INACTIVE unlocks them, so a
// route in PENDING_STOP still counts as running.
bool PlatformRuleNodePanel::selectorsDisabled() const {
    return routeKey_ &&
           platform().routeStatusOf(*routeKey_) != models::UserRouteStatus::ROUTE_INACTIVE;
}

const std::vector<std::string>& PlatformRuleNodePanel::continentChoices(NodeRole role) const {
    return context_.invisibleAccess().continentPool(role);
}

const std::vector<std::string>& PlatformRuleNodePanel::countryChoices(NodeRole role) const {
    return context_.invisibleAccess().countryPool(role);
}

const std::vector<models::DrevikNode>& PlatformRuleNodePanel::nodeChoices(NodeRole role) const {
    return context_.invisibleAccess().nodePool(role);
}

void PlatformRuleNodePanel::applyConstraint(NodeRole role, DrevikNodeConstraint constraint) {
    platform().setTempNodeConstraint(role, std::move(constraint));
}

}  // namespace drevik::screens
