/*
 * Supplies the shared constraint panel with the access route's pools and hop labels and sends the
 * user's choice back to the access provider. It keeps the context and no route data, so the
 * overrides answer from the provider's current state. The constructor ties three providers' change
 * signals to refresh(), then runs it once for the starting state.
 */
#include "screens/access/InvisibleAccessAdvancedCustomization.h"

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

InvisibleAccessAdvancedCustomization::InvisibleAccessAdvancedCustomization(
    providers::AppContext& context, QWidget* parent)
    : RouteConstraintCustomization(context.locale(), parent), context_(context) {
    setObjectName(QStringLiteral("invisibleAccessAdvancedCustomization"));
    connect(&access(), &providers::InvisibleAccessProvider::changed, this,
            &InvisibleAccessAdvancedCustomization::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &InvisibleAccessAdvancedCustomization::refresh);
    connect(&context.router(), &providers::AppRouterProvider::changed, this,
            &InvisibleAccessAdvancedCustomization::refresh);
    refresh();
}

// Usable from the constructor body on, because context_ is set in the initializer list before the
// first connect.
providers::InvisibleAccessProvider& InvisibleAccessAdvancedCustomization::access() const {
    return context_.invisibleAccess();
}

// Takes both the stored constraint and the connected node's address for the same role, so the
// label can depend on the request and on the running route.
QString InvisibleAccessAdvancedCustomization::nodeDisplayConstraint(NodeRole role) const {
    return hopConstraintText(access().routeConstraint().at(role), access().connectedNodeIP(role),
                             role, access(), locale().translations());
}

// An inactive access route gives false at once, whatever routeStarted() says.
bool InvisibleAccessAdvancedCustomization::selectorsDisabled() const {
    return access().status() != models::UserRouteStatus::ROUTE_INACTIVE &&
           !context_.global().routeStarted();
}

// The three pool getters return the provider's vectors without copying, so a caller that needs a
// stable list across provider changes must copy it.
const std::vector<std::string>& InvisibleAccessAdvancedCustomization::continentChoices(
    NodeRole role) const {
    return access().continentPool(role);
}

const std::vector<std::string>& InvisibleAccessAdvancedCustomization::countryChoices(
    NodeRole role) const {
    return access().countryPool(role);
}

const std::vector<models::DrevikNode>& InvisibleAccessAdvancedCustomization::nodeChoices(
    NodeRole role) const {
    return access().nodePool(role);
}

void InvisibleAccessAdvancedCustomization::applyConstraint(NodeRole role,
                                                           DrevikNodeConstraint constraint) {
    showOutcomeOf(context_, access().setNodeConstraint(role, std::move(constraint)),
                  "storing the access route's node constraint");
}

bool InvisibleAccessAdvancedCustomization::offersHide() const {
    // The access route\'s own nodes are hidden and shown again on this panel\'s page alone.
    return true;
}

// The customize link in InvisibleAccessLeft makes the same call; that widget's refresh() then
// shows or hides this panel according to showCustomNodes().
void InvisibleAccessAdvancedCustomization::hideCustomizations() {
    access().toggleCustomNodes();
}

}  // namespace drevik::screens
