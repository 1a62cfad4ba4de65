#include "screens/platform/AnonymisationPlatformAdvanced.h"

#include "i18n/LocaleSettings.h"
#include "providers/AnonymizationPlatformProvider.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"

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
    connect(&platform(), &providers::AnonymizationPlatformProvider::changed, this,
            &AnonymisationPlatformAdvanced::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &AnonymisationPlatformAdvanced::refresh);
    refresh();
}

providers::AnonymizationPlatformProvider& AnonymisationPlatformAdvanced::platform() const {
    return context_.anonymizationPlatform();
}

QString AnonymisationPlatformAdvanced::getNodeDisplayConstraint(NodeRole role) const {
    const providers::InvisibleAccessProvider& access = context_.invisibleAccess();
    const auto ip = routeKey_ ? platform().getConnectedNodeIP(role, *routeKey_) : std::nullopt;
    QString current;
    if (ip) {
        std::string country;
        for (const auto& node : access.getNodePool(role)) {
            if (node.address == *ip) {
                country = node.country;
            }
        }
        current = locale().translations().invisibleAccess().currentInfoCountry(*ip, country);
    }
    const DrevikNodeConstraint& slot = platform().draft().routeConstraint.at(role);
    if (slot.isAutomatic()) {
        const QString automatic = locale().translations().invisibleAccess().advanced().automatic();
        return current.isEmpty() ? automatic : automatic + QStringLiteral(" (") + current + ')';
    }
    if (slot.country) {
        return current.isEmpty() ? QString::fromStdString(*slot.country) : current;
    }
    if (slot.ip) {
        if (!current.isEmpty()) {
            return current;
        }
        return QString::fromStdString(*slot.ip) + QStringLiteral(" (") +
               QString::fromStdString(access.getNodeByIP(*slot.ip).country) + ')';
    }
    const QString continent = QString::fromStdString(slot.continent.value_or(std::string()));
    return current.isEmpty() ? continent : current + QStringLiteral(" [") + continent + ']';
}

bool AnonymisationPlatformAdvanced::selectorsDisabled() const {
    return routeKey_ &&
           platform().getRouteStatusByKey(*routeKey_) != models::UserRouteStatus::ROUTE_INACTIVE;
}

const std::vector<std::string>& AnonymisationPlatformAdvanced::continentChoices(
    NodeRole role) const {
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
