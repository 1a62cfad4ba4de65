/*
 * Maps the selection status of a route table to its button's translated label and kind. The label
 * is fixed when of() is called, so a language change needs a new call.
 */
#include "screens/common/MultirouteButtonLook.h"

#include "i18n/Translations.h"

namespace drevik::screens {

using components::DVButtonType;
using models::MultirouteSelectionStatus;

MultirouteButtonLook MultirouteButtonLook::of(MultirouteSelectionStatus status,
                                              const i18n::Translations& texts) {
    const auto& platform = texts.anonymisationPlatform();
    switch (status) {
        case MultirouteSelectionStatus::connectAll:
            return {platform.connectAll(), DVButtonType::primary};
        case MultirouteSelectionStatus::disconnectAll:
            return {platform.disconnectAll(), DVButtonType::secondary};
        case MultirouteSelectionStatus::connectSelected:
            return {platform.connectSelected(), DVButtonType::primary};
        case MultirouteSelectionStatus::disconnectSelected:
            return {platform.disconnectSelected(), DVButtonType::secondary};
    }
    // The switch has no default, which lets compilers warn about an unhandled enumerator. This
    // return covers a value outside the enumerators and treats it like connectAll.
    return {platform.connectAll(), DVButtonType::primary};
}

}  // namespace drevik::screens
