/*
 * Derives the button's label, style and flags from the status and the waiting flag alone, with
 * nothing kept between calls, so callers can ask again whenever either changes.
 */
#include "screens/access/ConnectButtonState.h"

#include "i18n/Translations.h"

namespace drevik::screens {

using models::UserRouteStatus;

ConnectButtonState ConnectButtonState::of(UserRouteStatus status, bool waiting,
                                          const i18n::Translations& texts) {
    ConnectButtonState state;
    state.countdown = status == UserRouteStatus::RECONNECTING ||
                      status == UserRouteStatus::RECONNECTING_WITH_KILLSW ||
                      status == UserRouteStatus::PENDING_RECONNECTION;
    state.type = status == UserRouteStatus::ROUTE_INACTIVE && !waiting
                     ? components::DVButtonType::primary
                     : components::DVButtonType::secondary;
    // PENDING_START is not disabled by itself: without waiting, the button can still be pressed
    // while it reads as connecting.
    state.disabled = waiting || status == UserRouteStatus::PENDING_STOP;
    // Waiting overrides the label of the status but not the countdown flag set above: RECONNECTING
    // with waiting gives countdown and disabled both true, with the waiting label.
    if (waiting) {
        state.label = texts.status().waiting();
        return state;
    }
    switch (status) {
        case UserRouteStatus::PENDING_START:
            state.label = texts.status().connecting();
            break;
        case UserRouteStatus::ROUTE_ACTIVE:
            state.label = texts.common().disconnect();
            break;
        case UserRouteStatus::PENDING_STOP:
            state.label = texts.status().disconnecting();
            break;
        case UserRouteStatus::ROUTE_INACTIVE:
            state.label = texts.common().connect();
            break;
        case UserRouteStatus::RECONNECTING:
        case UserRouteStatus::RECONNECTING_WITH_KILLSW:
        case UserRouteStatus::PENDING_RECONNECTION:
            state.label = texts.status().reconnecting();
            break;
    }
    return state;
}

}  // namespace drevik::screens
