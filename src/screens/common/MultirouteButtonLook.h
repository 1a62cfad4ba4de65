#pragma once

#include <QString>

#include "components/kit/DVButtonType.h"
#include "models/RouteEnums.h"

namespace drevik::i18n {
class Translations;
}

namespace drevik::screens {

// The label and kind of the button that connects or disconnects the ticked rows of a route table:
// connecting is the primary action, disconnecting the secondary one.
struct MultirouteButtonLook {
    QString label;
    components::DVButtonType type = components::DVButtonType::primary;

    static MultirouteButtonLook of(models::MultirouteSelectionStatus status,
                                   const i18n::Translations& texts);
};

}  // namespace drevik::screens
