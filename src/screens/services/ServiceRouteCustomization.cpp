#include "screens/services/ServiceRouteCustomization.h"

#include "components/kit/SelectDialogs.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"

namespace drevik::screens {

using models::DrevikNodeConstraint;
using models::NodeRole;

namespace {

QStringList entryTexts(const std::vector<std::string>& values) {
    QStringList list;
    for (const auto& value : values) {
        list << QString::fromStdString(value);
    }
    return list;
}

}  // namespace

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

void ServiceRouteCustomization::chooseAutomatic(NodeRole role) {
    provider().setTempNodeConstraint(role, {}, type_);
}

void ServiceRouteCustomization::choose(NodeRole role, const std::vector<std::string>& values,
                                       const QStringList& entries,
                                       DrevikNodeConstraint (*make)(std::string)) {
    components::showSelectDialog(
        this,
        [provider = &provider(), role, values, make, type = type_](int index) {
            provider->setTempNodeConstraint(role, make(values.at(std::size_t(index))), type);
        },
        entries, title(role));
}

void ServiceRouteCustomization::selectConstraintByContinent(NodeRole role) {
    const auto continents = context_.invisibleAccess().getContinentPool(role);
    choose(role, continents, entryTexts(continents), [](std::string value) {
        DrevikNodeConstraint constraint;
        constraint.continent = std::move(value);
        return constraint;
    });
}

void ServiceRouteCustomization::selectConstraintByCountry(NodeRole role) {
    const auto countries = context_.invisibleAccess().getCountryPool(role);
    choose(role, countries, entryTexts(countries), [](std::string value) {
        DrevikNodeConstraint constraint;
        constraint.country = std::move(value);
        return constraint;
    });
}

void ServiceRouteCustomization::selectConstraintByIP(NodeRole role) {
    std::vector<std::string> addresses;
    QStringList entries;
    for (const auto& node : context_.invisibleAccess().getNodePool(role)) {
        addresses.push_back(node.address);
        entries << QString::fromStdString(node.address) + QStringLiteral(" (") +
                       QString::fromStdString(node.country) + ')';
    }
    choose(role, addresses, entries, [](std::string value) {
        DrevikNodeConstraint constraint;
        constraint.ip = std::move(value);
        return constraint;
    });
}

}  // namespace drevik::screens
