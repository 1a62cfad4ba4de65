/*
 * Turns a service's online flag, route status and waiting flag into the look of its card. It keeps
 * nothing between calls, so equal input gives an equal result.
 */
#include "screens/services/ServiceCardState.h"

#include "i18n/LocaleSettings.h"
#include "providers/GlobalProvider.h"

namespace drevik::screens {

using components::DVButtonType;
using components::DVStatusIndicatorState;
using models::UserRouteStatus;

ServiceCardState ServiceCardState::of(bool online, UserRouteStatus status, bool waiting,
                                      const i18n::Translations& texts) {
    ServiceCardState state;
    const bool inactive = status == UserRouteStatus::ROUTE_INACTIVE;
    const bool active = status == UserRouteStatus::ROUTE_ACTIVE;

    state.offline = !online;
    // Statuses that are neither active nor inactive, such as PENDING_START or RECONNECTING, show
    // as loading.
    state.indicator = active     ? DVStatusIndicatorState::active
                      : inactive ? DVStatusIndicatorState::inactive
                                 : DVStatusIndicatorState::loading;
    state.statusText = online ? providers::GlobalProvider::statusText(texts, status)
                              : texts.invisibleServices().offline();

    // Waiting hides the status in the label: an inactive route then reads as waiting, not as
    // "connect".
    if (waiting) {
        state.connectLabel = texts.status().waiting();
    } else {
        // There is no default, so a status added to the enum needs its own case or the label stays
        // empty.
        switch (status) {
            case UserRouteStatus::PENDING_START:
                state.connectLabel = texts.status().connecting();
                break;
            case UserRouteStatus::PENDING_STOP:
                state.connectLabel = texts.status().disconnecting();
                break;
            case UserRouteStatus::ROUTE_INACTIVE:
                state.connectLabel = texts.common().connect();
                break;
            case UserRouteStatus::ROUTE_ACTIVE:
            case UserRouteStatus::RECONNECTING:
            case UserRouteStatus::RECONNECTING_WITH_KILLSW:
            case UserRouteStatus::PENDING_RECONNECTION:
                state.connectLabel = texts.common().disconnect();
                break;
        }
    }
    state.connectType = inactive ? DVButtonType::primary : DVButtonType::secondary;
    // Being offline blocks only connecting: with an active route the button still disconnects.
    // PENDING_START leaves it enabled too.
    state.connectDisabled =
        (inactive && !online) || status == UserRouteStatus::PENDING_STOP || waiting;

    // Depends on the route alone, not on the online flag.
    state.openEnabled = active;
    state.openType = active ? DVButtonType::primary : DVButtonType::secondary;
    return state;
}

}  // namespace drevik::screens
