/*
 * Turns a route's status into the text for its connect button; a wait on the row's own request
 * outranks the status.
 */
#include "screens/common/RouteActionLabel.h"

#include "i18n/Translations.h"

namespace drevik::screens {

using models::UserRouteStatus;

QString routeActionLabel(const i18n::Translations& texts, UserRouteStatus status, bool waiting) {
    if (waiting) {
        return texts.status().waiting();
    }
    switch (status) {
        case UserRouteStatus::PENDING_START:
            return texts.status().connecting();
        case UserRouteStatus::ROUTE_ACTIVE:
            return texts.common().disconnect();
        case UserRouteStatus::PENDING_STOP:
            return texts.status().disconnecting();
        case UserRouteStatus::ROUTE_INACTIVE:
            return texts.common().connect();
        case UserRouteStatus::RECONNECTING:
        case UserRouteStatus::RECONNECTING_WITH_KILLSW:
        case UserRouteStatus::PENDING_RECONNECTION:
            return texts.status().reconnecting();
    }
    // The switch has no default, so a status that matches none of the cases, such as one cast from
    // a stray number, ends up here and reads as connect.
    return texts.common().connect();
}

}  // namespace drevik::screens
