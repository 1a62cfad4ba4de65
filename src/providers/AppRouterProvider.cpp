/*
 * Checks a page change against live state before making it. navigateTo asks mustStay, which looks
 * at the registered modes, the route table and the waiting flags; a refusal is thrown before
 * anything has changed. An accepted change stores the route and then emits changed, so listeners
 * already read the new page.
 */
#include "providers/AppRouterProvider.h"

#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/ModeController.h"
#include "providers/NavigateError.h"
#include "runtime/Detached.h"

namespace drevik::providers {

AppRouterProvider::AppRouterProvider(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void AppRouterProvider::navigateTo(AppRoute route, bool forced) {
    if (route == route_) {
        return;
    }
    if (!forced && mustStay()) {
        throw providers::NavigateError(
            context_.locale().translations().error().pleaseFirstlyDisconnect().toStdString());
    }
    const ModeEntry* arriving = context_.modes().forRoute(route);
    if (arriving && arriving->readsAfreshOnArrival) {
        // Runs detached, so the page change does not wait for it to finish.
        runtime::runDetached(arriving->controller->clearReadyState(), "clearReadyState");
    }
    route_ = route;
    emit changed();
}

bool AppRouterProvider::mustStay() const {
    const GlobalProvider& global = context_.global();
    const bool privacyRoute = global.routeTable().hasPrivacyRoute();
    const bool serviceRoute = global.isAnyServiceActive();
    // A page whose own route runs in its own mode, or any mode waiting for the first event of a
    // route it started.
    for (const ModeEntry& entry : context_.modes().entries()) {
        // Which kind of route counts depends on the mode. With only a service route active, a mode
        // whose ownRoutes is privacy gets false here and its page may be left, unless some mode is
        // waiting.
        const bool ownRouteRuns =
            entry.ownRoutes == ModeRouteKind::privacy ? privacyRoute : serviceRoute;
        if ((route_ == entry.mode && ownRouteRuns && global.applicationMode() == entry.mode) ||
            entry.controller->isWaiting()) {
            return true;
        }
    }
    return false;
}

}  // namespace drevik::providers
