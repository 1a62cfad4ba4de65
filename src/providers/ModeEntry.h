#pragma once

#include <QString>

#include <functional>

#include "models/ApplicationMode.h"

class QWidget;

namespace drevik::i18n {
class Translations;
}

namespace drevik::providers {

class ModeController;

// Which of the route table's kinds is this mode's own: while one runs in this mode, its page
// cannot be left.
enum class ModeRouteKind { privacy, service };

// How route events reach the controller. The access and invisible-services controllers handle
// a vanished route themselves and run beside the event; the others act on the route itself, so
// the event waits for them and a vanished route is not forwarded.
enum class ModeEventDelivery { besideTheEvent, awaitedWithRoute };

// One application mode as the shell sees it: everything the shell needs to route to it, guard
// it, reset it and draw its page and side-bar entry. Adding a mode is adding one of these; the
// mode's controller and page are handed their entry and read who they are from it.
struct ModeEntry {
    // What the service stores, and the name of the mode's page (`AppRoute`).
    models::ApplicationMode mode{};
    ModeController* controller = nullptr;
    ModeRouteKind ownRoutes = ModeRouteKind::privacy;
    ModeEventDelivery events = ModeEventDelivery::awaitedWithRoute;
    // Its routes keep running when the service reports the token invalid.
    bool keepsRoutesWithInvalidToken = false;
    // What the controller shows is read again each time its page is brought on screen, not only
    // after the page has gone.
    bool readsAfreshOnArrival = false;

    // The side bar. A mode without a label has no entry.
    std::function<QString(const i18n::Translations&)> sideBarLabel;
    QString sideBarIcon;

    // Builds the page, handing it this entry (the shell owns the page from then on). Called by
    // the view layer only.
    std::function<QWidget*(const ModeEntry& entry, QWidget* parent)> makePage;
    // The title the page shows; screen readers hear it as the name of the page area.
    std::function<QString(const i18n::Translations&)> pageTitle;
};

}  // namespace drevik::providers
