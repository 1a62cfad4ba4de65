#include "screens/services/ServiceRouteCustomization.h"

#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"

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
    connect(&provider(), &providers::AnonymizationServiceProvider::changed, this,
            &ServiceRouteCustomization::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &ServiceRouteCustomization::refresh);
    refresh();
}

providers::AnonymizationServiceProvider& ServiceRouteCustomization::provider() const {
    return context_.anonymizationService();
}

QString ServiceRouteCustomization::getNodeDisplayConstraint(NodeRole role) const {
    const auto ip = provider().getConnectedNodeIP(role, key_);
    QString current;
    if (ip) {
        std::string country;
        for (const auto& node : context_.invisibleAccess().getNodePool(role)) {
            if (node.address == *ip) {
                country = node.country;
            }
        }
        current = locale().translations().invisibleAccess().currentInfoCountry(
            QString::fromStdString(*ip), QString::fromStdString(country));
    }
    const DrevikNodeConstraint& slot = provider().getNodeConstraint(role, type_);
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
               QString::fromStdString(context_.invisibleAccess().getNodeByIP(*slot.ip).country) +
               ')';
    }
    const QString continent = QString::fromStdString(slot.continent.value_or(std::string()));
    return current.isEmpty() ? continent : current + QStringLiteral(" [") + continent + ']';
}

bool ServiceRouteCustomization::selectorsDisabled() const {
    return provider().getRouteStatusByKey(key_) != models::UserRouteStatus::ROUTE_INACTIVE;
}

const std::vector<std::string>& ServiceRouteCustomization::continentChoices(NodeRole role) const {
    return context_.invisibleAccess().getContinentPool(role);
}

const std::vector<std::string>& ServiceRouteCustomization::countryChoices(NodeRole role) const {
    return context_.invisibleAccess().getCountryPool(role);
}

const std::vector<models::DrevikNode>& ServiceRouteCustomization::nodeChoices(NodeRole role) const {
    return context_.invisibleAccess().getNodePool(role);
}

void ServiceRouteCustomization::applyConstraint(NodeRole role, DrevikNodeConstraint constraint) {
    provider().setTempNodeConstraint(role, std::move(constraint), type_);
}

}  // namespace drevik::screens
