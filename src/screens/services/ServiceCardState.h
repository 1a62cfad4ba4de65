#pragma once

#include <QString>

#include "components/kit/DVButtonType.h"
#include "components/kit/DVStatusIndicator.h"
#include "models/UserRouteStatus.h"

namespace drevik::i18n {
class Translations;
}

namespace drevik::screens {

// What a service's card shows for the service's online flag, its route's status and its waiting
// flag: the status row and the two buttons.
struct ServiceCardState {
    // The service is offline: a red cross and "Offline" in place of the indicator and status.
    bool offline = false;
    components::DVStatusIndicatorState indicator = components::DVStatusIndicatorState::inactive;
    QString statusText;

    QString connectLabel;
    components::DVButtonType connectType = components::DVButtonType::primary;
    bool connectDisabled = false;

    bool openEnabled = false;
    components::DVButtonType openType = components::DVButtonType::secondary;

    static ServiceCardState of(bool online, models::UserRouteStatus status, bool waiting,
                               const i18n::Translations& texts);
};

}  // namespace drevik::screens
