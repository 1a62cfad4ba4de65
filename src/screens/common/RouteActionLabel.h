#pragma once

#include <QString>

#include "models/UserRouteStatus.h"

namespace drevik::i18n {
class Translations;
}

namespace drevik::screens {

// The label of a route list row's connect button: the action the route's state offers, or what it
// is doing while it cannot be pressed; "Waiting..." while the row's own start or stop is awaited.
QString routeActionLabel(const i18n::Translations& texts, models::UserRouteStatus status,
                         bool waiting);

}  // namespace drevik::screens
