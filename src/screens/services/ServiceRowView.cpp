/*
 * Gathers a table row's values from the providers into one plain struct that can be compared with
 * an earlier one. Settings come from the stored service constraints, live state from the
 * anonymisation provider, and the route in use from the global route table.
 */
#include "screens/services/ServiceRowView.h"

#include "i18n/LocaleSettings.h"
#include "providers/AnonymisationServiceProvider.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/routes/DataSourcePool.h"

namespace drevik::screens {

ServiceRowView ServiceRowView::of(const providers::AppContext& context, const std::string& key,
                                  const anonymisationServiceTexts::NodeLookup& nodes) {
    const auto texts = context.locale().translations();
    const providers::AnonymisationServiceProvider& services = context.anonymisationService();
    ServiceRowView row;
    row.key = key;
    const auto* settings = services.serviceConstraints().find(key);
    // For an unknown key the row holds just the key and the defaults, so it is tickable and
    // inactive with empty texts.
    if (!settings) {
        return row;
    }
    row.nickname = QString::fromStdString(settings->service.nickname);
    row.tenant = QString::fromStdString(settings->service.tenantName);
    row.localUri = QString::fromStdString(settings->service.localURI.toString());
    row.ticked = services.isCheckboxSelected(key);
    row.tickable = services.canSelectCheckbox(key);
    row.online = services.isOnline(key);
    row.status = services.routeStatusOf(key);
    // Waiting is tracked by the service's id, unlike the calls around it, which take the key.
    row.waiting = services.waitingForStatus().isWaiting(settings->service.id);
    row.canRestart = services.isServiceActive(key) && settings->route.has_value();
    // An empty period shows as "Off", the same word the settings editor offers.
    row.refreshPeriod = settings->refreshPeriod.empty()
                            ? QStringLiteral("Off")
                            : QString::fromStdString(settings->refreshPeriod);
    row.activeRouteId = services.reportedRouteId(key);
    row.source = QString::fromStdString(providers::dataSources::toDisplay(settings->dataSource));
    row.sourceFilter = QString::fromStdString(settings->dataSourceFilter);
    // Stays empty when no route id is reported; the tunnel text then has only the constraint to go
    // by.
    std::optional<models::DrevikRoute> route;
    if (row.activeRouteId) {
        route = *context.global().routeTable().find(*row.activeRouteId);
    }
    // A constraint that was not set is passed as a default one. Only the tunnel text takes the
    // running route.
    row.tunnelText = anonymisationServiceTexts::tunnelText(
        texts, settings->tunnelRouteConstraint.value_or(models::DrevikRouteConstraint{}), route,
        nodes);
    row.privacyText = anonymisationServiceTexts::privacyText(
        texts, settings->drevikRouteConstraint.value_or(models::DrevikRouteConstraint{}), nodes);
    row.startOnBoot = settings->startOnBoot;
    return row;
}

}  // namespace drevik::screens
