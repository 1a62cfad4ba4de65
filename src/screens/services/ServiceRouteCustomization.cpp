/*
 * Connects the general constraint selectors to one service's route. Labels and edits go through
 * the anonymisation provider, the lists to choose from come from the invisible-access provider,
 * and a change in the anonymisation or global provider redraws the selectors.
 */
#include "screens/services/ServiceRouteCustomization.h"

#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/common/HopConstraintText.h"

namespace drevik::screens {

using models::DrevikNodeConstraint;
using models::NodeRole;

ServiceRouteCustomization::ServiceRouteCustomization(providers::AppContext& context,
                                                     std::string serviceKey, ConstraintType type,
                                                     QWidget* parent)
    : RouteConstraintCustomization(context.locale(), parent),
      context_(context),
      key_(std::move(serviceKey)),
      type_(type) {
    setHoloShown(type == ConstraintType::privacy);
    connect(&provider(), &providers::AnonymisationServiceProvider::changed, this,
            &ServiceRouteCustomization::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &ServiceRouteCustomization::refresh);
    // Called here because the overrides below are not yet in effect while the base constructor
    // runs.
    refresh();
}

providers::AnonymisationServiceProvider& ServiceRouteCustomization::provider() const {
    return context_.anonymisationService();
}

// The constraint is asked for by role and kind only, so it is the one the provider currently holds
// for editing; the connected address is asked for by service key.
QString ServiceRouteCustomization::nodeDisplayConstraint(NodeRole role) const {
    return hopConstraintText(provider().nodeConstraint(role, type_),
                             provider().connectedNodeIP(role, key_), role,
                             context_.invisibleAccess(), locale().translations());
}

// Pending and reconnecting states lock the selectors as well, not just an active route.
bool ServiceRouteCustomization::selectorsDisabled() const {
    return provider().routeStatusOf(key_) != models::UserRouteStatus::ROUTE_INACTIVE;
}

// The three lists depend on the role alone, so tunnel and privacy offer the same choices.
const std::vector<std::string>& ServiceRouteCustomization::continentChoices(NodeRole role) const {
    return context_.invisibleAccess().continentPool(role);
}

const std::vector<std::string>& ServiceRouteCustomization::countryChoices(NodeRole role) const {
    return context_.invisibleAccess().countryPool(role);
}

const std::vector<models::DrevikNode>& ServiceRouteCustomization::nodeChoices(NodeRole role) const {
    return context_.invisibleAccess().nodePool(role);
}

// No service key is passed: the provider must already be editing this service.
void ServiceRouteCustomization::applyConstraint(NodeRole role, DrevikNodeConstraint constraint) {
    provider().setTempNodeConstraint(role, std::move(constraint), type_);
}

}  // namespace drevik::screens
