#include "providers/AppRouterProvider.h"

#include "i18n/LocaleSettings.h"
#include "link/Detached.h"
#include "link/api/NavigateError.h"
#include "providers/AnonymizationPlatformProvider.h"
#include "providers/AnonymizationServiceProvider.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/InvisibleServiceProvider.h"

namespace drevik::providers {

using models::ApplicationMode;

AppRouterProvider::AppRouterProvider(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void AppRouterProvider::navigateTo(AppRoute route, bool forced) {
    if (route == route_) {
        return;
    }
    if (!forced && mustStay()) {
        throw link::NavigateError(
            context_.locale().translations().error().pleaseFirstlyDisconnect().toStdString());
    }
    if (route == AppRoute::invisibleAccess) {
        link::runDetached(context_.invisibleAccess().clearReadyState(), "clearReadyState");
    }
    route_ = route;
    emit changed();
}

bool AppRouterProvider::mustStay() const {
    const GlobalProvider& global = context_.global();
    const ApplicationMode mode = global.applicationMode();
    const bool privacyRoute = global.routeTable().hasPrivacyRoute();
    const bool serviceRoute = global.isAnyServiceActive();
    // In this order: a page whose own route runs in its own mode, or any mode waiting for the
    // first event of a route it started.
    return (route_ == AppRoute::invisibleAccess && privacyRoute &&
            mode == ApplicationMode::invisibleAccess) ||
           context_.invisibleAccess().waiting() ||
           (route_ == AppRoute::invisibleServices && serviceRoute &&
            mode == ApplicationMode::invisibleServices) ||
           context_.invisibleService().isWaitingForAnyService() ||
           (route_ == AppRoute::anonymizationPlatform && privacyRoute &&
            mode == ApplicationMode::anonymisationPlatform) ||
           context_.anonymizationPlatform().isWaitingForAnyRule() ||
           (route_ == AppRoute::anonymizationServices && serviceRoute &&
            mode == ApplicationMode::anonymisationServices) ||
           context_.anonymizationService().isWaitingForAnyService() ||
           (route_ == AppRoute::brelloc && privacyRoute && mode == ApplicationMode::brelloc);
}

}  // namespace drevik::providers
