#pragma once

#include <QString>

#include <optional>

#include "models/UserRouteStatus.h"

namespace drevik::i18n {
class Translations;
}

namespace drevik::app {

// The tray icon's three drawings.
enum class TrayTone { inactive, connecting, connected };

// What the tray shows for the access route: its drawing, its tooltip and the connect entry of its
// menu. Decided from the same state the access page reads, so the two never disagree.
struct TrayLook {
    TrayTone tone = TrayTone::inactive;
    // "Drevik ORLU", the status, and the public address while the route is up, one per line.
    QString toolTip;
    // "Connect" without a route, "Disconnect" with one, whatever its state.
    QString toggleLabel;
    bool toggleEnabled = false;

    // `accessPageShown`: a start belongs to the access page; elsewhere (signing in, another mode)
    // the entry waits until that page is back. A running route can be stopped from anywhere.
    static TrayLook of(models::UserRouteStatus status, bool waiting, bool accessPageShown,
                       const std::optional<QString>& publicAddress,
                       const i18n::Translations& texts);
};

}  // namespace drevik::app
