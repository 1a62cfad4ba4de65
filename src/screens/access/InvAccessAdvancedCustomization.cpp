/*
 * Connects the shared constraint panel to the access route. The choices offered and the hop labels
 * are read from the access provider, and a chosen constraint is handed back to it for storing.
 * Changes of the access, global and router providers all lead to refresh(), so the panel needs no
 * copy of the route's data.
 */
#include "screens/access/InvAccessAdvancedCustomization.h"

#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "screens/common/Alerts.h"
#include "screens/common/HopConstraintText.h"

namespace drevik::screens {

using models::DrevikNodeConstraint;
using models::NodeRole;

InvAccessAdvancedCustomization::InvAccessAdvancedCustomization(providers::AppContext& context,
                                                               QWidget* parent)
    : RouteConstraintCustomization(context.locale(), parent), context_(context) {
    setObjectName(QStringLiteral("invAccessAdvancedCustomization"));
    connect(&access(), &providers::InvisibleAccessProvider::changed, this,
            &InvAccessAdvancedCustomization::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &InvAccessAdvancedCustomization::refresh);
    connect(&context.router(), &providers::AppRouterProvider::changed, this,
            &InvAccessAdvancedCustomization::refresh);
    // The signals report later changes, so the first state is fetched here; in the base
    // constructor virtual calls would not yet reach the overrides below.
    refresh();
}

providers::InvisibleAccessProvider& InvAccessAdvancedCustomization::access() const {
    return context_.invisibleAccess();
}

QString InvAccessAdvancedCustomization::getNodeDisplayConstraint(NodeRole role) const {
    return hopConstraintText(access().routeConstraint().at(role), access().getConnectedNodeIP(role),
                             role, access(), locale().translations());
}

bool InvAccessAdvancedCustomization::selectorsDisabled() const {
    return access().status() != models::UserRouteStatus::ROUTE_INACTIVE &&
           !context_.global().routeStarted();
}

// Passes on a reference, not a snapshot, so the provider has to return a vector that outlives this
// call. The same holds for the country and node pools below.
const std::vector<std::string>& InvAccessAdvancedCustomization::continentChoices(
    NodeRole role) const {
    return access().getContinentPool(role);
}

const std::vector<std::string>& InvAccessAdvancedCustomization::countryChoices(
    NodeRole role) const {
    return access().getCountryPool(role);
}

const std::vector<models::DrevikNode>& InvAccessAdvancedCustomization::nodeChoices(
    NodeRole role) const {
    return access().getNodePool(role);
}

// The constraint is moved into the provider call, so it must not be read afterwards.
void InvAccessAdvancedCustomization::applyConstraint(NodeRole role,
                                                     DrevikNodeConstraint constraint) {
    showOutcomeOf(context_, access().setNodeConstraint(role, std::move(constraint)),
                  "storing the access route's node constraint");
}

bool InvAccessAdvancedCustomization::offersHide() const {
    // The access route\'s own nodes are hidden and shown again on this panel\'s page alone.
    return true;
}

// Leaves the panel's own visibility alone and just asks the provider to toggle.
void InvAccessAdvancedCustomization::hideCustomizations() {
    access().toggleCustomNodes();
}

}  // namespace drevik::screens
