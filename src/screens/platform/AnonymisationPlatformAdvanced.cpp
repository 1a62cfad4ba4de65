/*
 * Feeds the shared route constraint editor with the draft of a platform rule. The overrides supply
 * what the base widget needs: the draft's constraint for a role, the continents, countries and
 * nodes to pick from, and whether picking is blocked. A choice goes back to the provider through
 * applyConstraint, and provider signals call refresh, so no copy of the draft is kept here.
 */
#include "screens/platform/AnonymisationPlatformAdvanced.h"

#include "i18n/LocaleSettings.h"
#include "providers/AnonymizationPlatformProvider.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/common/HopConstraintText.h"

namespace drevik::screens {

using models::DrevikNodeConstraint;
using models::NodeRole;

AnonymisationPlatformAdvanced::AnonymisationPlatformAdvanced(providers::AppContext& context,
                                                             std::optional<int> routeKey,
                                                             QWidget* parent)
    : RouteConstraintCustomization(context.locale(), parent),
      context_(context),
      routeKey_(routeKey) {
    setObjectName(QStringLiteral("anonymisationPlatformAdvanced"));
    using Platform = providers::AnonymizationPlatformProvider;
    connect(&platform(), &Platform::draftChanged, this, &AnonymisationPlatformAdvanced::refresh);
    // The edited rule's route decides whether its positions can be changed.
    const auto ownRule = [this](int key) {
        // An empty routeKey_ equals no key, so an editor without one ignores these signals. With
        // routeKey_ 4, a signal for rule 7 is ignored too.
        if (routeKey_ == key) {
            refresh();
        }
    };
    connect(&platform(), &Platform::ruleStateChanged, this, ownRule);
    connect(&platform(), &Platform::ruleStored, this, ownRule);
    // The choices come from the node pools.
    connect(&context.invisibleAccess(), &providers::InvisibleAccessProvider::changed, this,
            &AnonymisationPlatformAdvanced::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &AnonymisationPlatformAdvanced::refresh);
    // This belongs in this constructor and not in the base's: virtual calls made while the base is
    // being built would not reach the overrides below.
    refresh();
}

providers::AnonymizationPlatformProvider& AnonymisationPlatformAdvanced::platform() const {
    return context_.anonymizationPlatform();
}

QString AnonymisationPlatformAdvanced::getNodeDisplayConstraint(NodeRole role) const {
    // The address of a connected node is looked up only when there is a route key; otherwise the
    // text is made without one.
    return hopConstraintText(
        platform().draft().routeConstraint.at(role),
        routeKey_ ? platform().getConnectedNodeIP(role, *routeKey_) : std::nullopt, role,
        context_.invisibleAccess(), locale().translations());
}

bool AnonymisationPlatformAdvanced::selectorsDisabled() const {
    // Without a key the selectors stay enabled. With one, a status other than ROUTE_INACTIVE
    // blocks them.
    return routeKey_ &&
           platform().getRouteStatusByKey(*routeKey_) != models::UserRouteStatus::ROUTE_INACTIVE;
}

const std::vector<std::string>& AnonymisationPlatformAdvanced::continentChoices(
    NodeRole role) const {
    // Like the two methods below, this returns a reference to what the provider returns, not a
    // copy made here.
    return context_.invisibleAccess().getContinentPool(role);
}

const std::vector<std::string>& AnonymisationPlatformAdvanced::countryChoices(NodeRole role) const {
    return context_.invisibleAccess().getCountryPool(role);
}

const std::vector<models::DrevikNode>& AnonymisationPlatformAdvanced::nodeChoices(
    NodeRole role) const {
    return context_.invisibleAccess().getNodePool(role);
}

void AnonymisationPlatformAdvanced::applyConstraint(NodeRole role,
                                                    DrevikNodeConstraint constraint) {
    platform().setTempNodeConstraint(role, std::move(constraint));
}

}  // namespace drevik::screens
