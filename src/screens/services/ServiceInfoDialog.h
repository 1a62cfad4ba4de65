#pragma once

#include "models/DrevikTenantAccess.h"

class QWidget;

namespace drevik::components {
class ModalOverlay;
}
namespace drevik::i18n {
class Translations;
}

namespace drevik::screens {

// The "Service info" dialog over the window that holds `view`: the service's name, organisation,
// online state and local address, each line selectable. None when there is no window.
components::ModalOverlay* showServiceInfoDialog(QWidget* view,
                                                const models::DrevikTenantAccess& service,
                                                const i18n::Translations& texts);

}  // namespace drevik::screens
