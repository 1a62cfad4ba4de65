#include "screens/gateway/BrellocAdvancedCustomization.h"

#include "components/kit/SelectDialogs.h"
#include "i18n/LocaleSettings.h"
#include "link/Detached.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/BrellocProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"

namespace drevik::screens {

using models::DrevikNodeConstraint;
using models::NodeRole;

namespace {

QStringList listTexts(const std::vector<std::string>& values) {
    QStringList list;
    list.reserve(qsizetype(values.size()));
    for (const auto& value : values) {
        list << QString::fromStdString(value);
    }
    return list;
}

// "first" and, when there is one, a blank and "second".
QString joined(const QString& first, const QString& second) {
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
    refresh();
}

providers::BrellocProvider& BrellocAdvancedCustomization::gateway() const {
    return context_.brelloc();
}

providers::InvisibleAccessProvider& BrellocAdvancedCustomization::access() const {
    return context_.invisibleAccess();
}

QString BrellocAdvancedCustomization::getNodeDisplayConstraint(NodeRole role) const {
    const auto texts = locale().translations();
    const auto ip = gateway().getConnectedNodeIP(role);
    const QString current =
        ip ? texts.invisibleAccess().currentInfo(QString::fromStdString(*ip)) : QString();
    const DrevikNodeConstraint slot = gateway().getNodeConstraint(role);
    if (slot.isAutomatic()) {
        return joined(texts.invisibleAccess().advanced().automatic(), current);
    }
    if (slot.country) {
        return joined(QString::fromStdString(*slot.country), current);
    }
    if (slot.ip) {
        return QString::fromStdString(*slot.ip) + QStringLiteral(" (") +
               QString::fromStdString(access().getNodeByIP(*slot.ip).country) + ')';
    }
    return joined(QString::fromStdString(slot.continent.value_or(std::string())), current);
}

bool BrellocAdvancedCustomization::selectorsDisabled() const {
    return gateway().getRouteStatus() != models::UserRouteStatus::ROUTE_INACTIVE &&
           !context_.global().routeStarted();
}

void BrellocAdvancedCustomization::store(NodeRole role, DrevikNodeConstraint constraint) {
    link::runDetached(gateway().setNodeConstraint(role, std::move(constraint)),
                      "storing the gateway's node constraint");
}

void BrellocAdvancedCustomization::chooseAutomatic(NodeRole role) {
    store(role, {});
}

void BrellocAdvancedCustomization::selectConstraintByContinent(NodeRole role) {
    const auto continents = access().getContinentPool(role);
    components::showSelectDialog(
        this,
        [this, role, continents](int index) {
            DrevikNodeConstraint constraint;
            constraint.continent = continents.at(std::size_t(index));
            store(role, constraint);
        },
        listTexts(continents), title(role));
}

void BrellocAdvancedCustomization::selectConstraintByCountry(NodeRole role) {
    const auto countries = access().getCountryPool(role);
    components::showSelectDialog(
        this,
        [this, role, countries](int index) {
            DrevikNodeConstraint constraint;
            constraint.country = countries.at(std::size_t(index));
            store(role, constraint);
        },
        listTexts(countries), title(role));
}

void BrellocAdvancedCustomization::selectConstraintByIP(NodeRole role) {
    std::vector<std::string> addresses;
    QStringList entries;
    for (const auto& node : access().getNodePool(role)) {
        addresses.push_back(node.address);
        entries << QString::fromStdString(node.address) + QStringLiteral(" (") +
                       QString::fromStdString(node.country) + ')';
    }
    components::showSelectDialog(
        this,
        [this, role, addresses](int index) {
            DrevikNodeConstraint constraint;
            constraint.ip = addresses.at(std::size_t(index));
            store(role, constraint);
        },
        entries, title(role));
}

bool BrellocAdvancedCustomization::offersHide() const {
    const auto route = context_.router().route();
    return route == providers::AppRoute::invisibleAccess || route == providers::AppRoute::brelloc;
}

void BrellocAdvancedCustomization::hideCustomizations() {
    access().toggleCustomNodes();
}

}  // namespace drevik::screens
