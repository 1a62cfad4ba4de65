#include "screens/access/InvAccessAdvancedCustomization.h"

#include "components/kit/SelectDialogs.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"

namespace drevik::screens {

using models::DrevikNodeConstraint;
using models::NodeRole;

namespace {

QStringList texts(const std::vector<std::string>& values) {
    QStringList list;
    list.reserve(qsizetype(values.size()));
    for (const auto& value : values) {
        list << QString::fromStdString(value);
    }
    return list;
}

}  // namespace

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
    refresh();
}

providers::InvisibleAccessProvider& InvAccessAdvancedCustomization::access() const {
    return context_.invisibleAccess();
}

QString InvAccessAdvancedCustomization::getNodeDisplayConstraint(NodeRole role) const {
    const auto ip = access().getConnectedNodeIP(role);
    QString current;
    if (ip) {
        std::string country;
        for (const auto& node : access().getNodePool(role)) {
            if (node.address == *ip) {
                country = node.country;
            }
        }
        current = locale().translations().invisibleAccess().currentInfoCountry(*ip, country);
    }
    const DrevikNodeConstraint& slot = access().routeConstraint().at(role);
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
               QString::fromStdString(access().getNodeByIP(*slot.ip).country) + ')';
    }
    const QString continent = QString::fromStdString(slot.continent.value_or(std::string()));
    return current.isEmpty() ? continent : current + QStringLiteral(" [") + continent + ']';
}

bool InvAccessAdvancedCustomization::selectorsDisabled() const {
    return access().status() != models::UserRouteStatus::ROUTE_INACTIVE &&
           !context_.global().routeStarted();
}

void InvAccessAdvancedCustomization::chooseAutomatic(NodeRole role) {
    access().setNodeConstraint(role, {});
}

void InvAccessAdvancedCustomization::selectConstraintByContinent(NodeRole role) {
    const auto continents = access().getContinentPool(role);
    components::showSelectDialog(
        this,
        [provider = &access(), role, continents](int index) {
            DrevikNodeConstraint constraint;
            constraint.continent = continents.at(std::size_t(index));
            provider->setNodeConstraint(role, constraint);
        },
        texts(continents), title(role));
}

void InvAccessAdvancedCustomization::selectConstraintByCountry(NodeRole role) {
    const auto countries = access().getCountryPool(role);
    components::showSelectDialog(
        this,
        [provider = &access(), role, countries](int index) {
            DrevikNodeConstraint constraint;
            constraint.country = countries.at(std::size_t(index));
            provider->setNodeConstraint(role, constraint);
        },
        texts(countries), title(role));
}

void InvAccessAdvancedCustomization::selectConstraintByIP(NodeRole role) {
    std::vector<std::string> addresses;
    QStringList entries;
    for (const auto& node : access().getNodePool(role)) {
        addresses.push_back(node.address);
        entries << QString::fromStdString(node.address) + QStringLiteral(" (") +
                       QString::fromStdString(node.country) + ')';
    }
    components::showSelectDialog(
        this,
        [provider = &access(), role, addresses](int index) {
            DrevikNodeConstraint constraint;
            constraint.ip = addresses.at(std::size_t(index));
            provider->setNodeConstraint(role, constraint);
        },
        entries, title(role));
}

bool InvAccessAdvancedCustomization::offersHide() const {
    const auto route = context_.router().route();
    return route == providers::AppRoute::invisibleAccess || route == providers::AppRoute::brelloc;
}

void InvAccessAdvancedCustomization::hideCustomizations() {
    access().toggleCustomNodes();
}

}  // namespace drevik::screens
