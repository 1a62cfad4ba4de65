#pragma once

#include <QString>

#include "components/kit/DVButtonType.h"
#include "models/UserRouteStatus.h"

namespace drevik::i18n {
class Translations;
}

namespace drevik::screens {

// How the access page's connect button looks for a route status and the waiting flag.
struct ConnectButtonState {
    QString label;
    components::DVButtonType type = components::DVButtonType::primary;
    bool disabled = false;
    // The reconnecting states show the countdown to the service's next retry instead.
    bool countdown = false;

    static ConnectButtonState of(models::UserRouteStatus status, bool waiting,
                                 const i18n::Translations& texts);
};

}  // namespace drevik::screens
