/*
 * Connects the shared node-selection panel to the gateway: choices are read from the access
 * provider's pools, while a chosen constraint is written to the gateway provider. Nothing is
 * cached here; the base class asks through the overrides, and a change signal from the gateway,
 * access, global or router provider runs refresh again.
 */
#include "screens/gateway/BrellocAdvancedCustomization.h"

#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/BrellocProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "runtime/Detached.h"
#include "screens/common/Alerts.h"

namespace drevik::screens {

using models::DrevikNodeConstraint;
using models::NodeRole;

namespace {

// "first" and, when there is one, a blank and "second".
QString joined(const QString& first, const QString& second) {
    // Leaves out the blank when there is no second part, so a label without a connected node does
    // not end in a space.
    return second.isEmpty() ? first : first + ' ' + second;
}

}  // namespace

BrellocAdvancedCustomization::BrellocAdvancedCustomization(providers::AppContext& context,
                                                           QWidget* parent)
    : RouteConstraintCustomization(context.locale(), parent), context_(context) {
    setObjectName(QStringLiteral("brellocAdvancedCustomization"));
    connect(&gateway(), &providers::BrellocProvider::changed, this,
            &BrellocAdvancedCustomization::refresh);
    connect(&access(), &providers::InvisibleAccessProvider::changed, this,
            &BrellocAdvancedCustomization::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &BrellocAdvancedCustomization::refresh);
    connect(&context.router(), &providers::AppRouterProvider::changed, this,
            &BrellocAdvancedCustomization::refresh);
    // The first fill waits until here because, while the base constructor runs, this class's
    // overrides cannot be reached and context_ is not yet set.
    refresh();
}

providers::BrellocProvider& BrellocAdvancedCustomization::gateway() const {
    return context_.brelloc();
}

providers::InvisibleAccessProvider& BrellocAdvancedCustomization::access() const {
    return context_.invisibleAccess();
}

// Builds a hop's label from the stored constraint, tested in the order automatic, country,
// address, continent, and adds the address of the connected node if there is one. A constraint for
// country DE reads "DE" without a connection, and "DE" plus the current-node text with one.
QString BrellocAdvancedCustomization::nodeDisplayConstraint(NodeRole role) const {
    const auto texts = locale().translations();
    const auto ip = gateway().connectedNodeIP(role);
    const QString current =
        ip ? texts.invisibleAccess().currentInfo(QString::fromStdString(*ip)) : QString();
    const DrevikNodeConstraint slot = gateway().nodeConstraint(role);
    if (slot.isAutomatic()) {
        return joined(texts.invisibleAccess().advanced().automatic(), current);
    }
    if (slot.country) {
        return joined(QString::fromStdString(*slot.country), current);
    }
    // A fixed address already names the node, so the current node is not added; the country looked
    // up for that address follows in brackets.
    if (slot.ip) {
        return QString::fromStdString(*slot.ip) + QStringLiteral(" (") +
               QString::fromStdString(access().nodeByIP(*slot.ip).country) + ')';
    }
    return joined(QString::fromStdString(slot.continent.value_or(std::string())), current);
}

// Both conditions must hold to lock the selectors: an inactive gateway route leaves them usable
// whatever the global provider reports.
bool BrellocAdvancedCustomization::selectorsDisabled() const {
    return gateway().routeStatus() != models::UserRouteStatus::ROUTE_INACTIVE &&
           !context_.global().routeStarted();
}

// Takes the constraint by value and moves it on; the result of the write goes to showOutcomeOf,
// with the text naming the operation.
void BrellocAdvancedCustomization::store(NodeRole role, DrevikNodeConstraint constraint) {
    showOutcomeOf(context_, gateway().setNodeConstraint(role, std::move(constraint)),
                  "storing the gateway's node constraint");
}

const std::vector<std::string>& BrellocAdvancedCustomization::continentChoices(
    NodeRole role) const {
    // This and the next two overrides pass on a reference to the access provider's list without
    // copying it, so a caller that needs the list beyond the current call should take its own
    // copy.
    return access().continentPool(role);
}

const std::vector<std::string>& BrellocAdvancedCustomization::countryChoices(NodeRole role) const {
    return access().countryPool(role);
}

const std::vector<models::DrevikNode>& BrellocAdvancedCustomization::nodeChoices(
    NodeRole role) const {
    return access().nodePool(role);
}

void BrellocAdvancedCustomization::applyConstraint(NodeRole role, DrevikNodeConstraint constraint) {
    store(role, std::move(constraint));
}

bool BrellocAdvancedCustomization::offersHide() const {
    // The access route\'s own nodes are hidden and shown again on this panel\'s page alone.
    return true;
}

void BrellocAdvancedCustomization::hideCustomizations() {
    // Flips the flag in the access provider that BrellocLeft reads in its refresh; the panel is
    // not hidden here but by that page, which sets its visibility from the flag.
    access().toggleCustomNodes();
}

}  // namespace drevik::screens
