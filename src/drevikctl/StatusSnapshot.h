#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "models/ApplicationMode.h"
#include "models/DrevikRoute.h"
#include "models/Json.h"

namespace drevik::ctl {

// What `status` reports, read from the service in one go. The JSON form is schema 1: its keys
// and the protocol names of the states stay as they are; a later change adds keys or raises
// the schema number.
struct StatusSnapshot {
    bool signedIn = false;
    std::optional<models::ApplicationMode> mode;
    std::vector<models::DrevikRoute> routes;

    // The route the access page follows, when the service lists one.
    std::optional<models::DrevikRoute> accessRoute() const;
    // Some route carries traffic (ROUTE_ACTIVE).
    bool connected() const;
    // The routes that are not stopped, as the window counts them.
    int activeRoutes() const;
    // The access route's exit address while it carries traffic.
    std::optional<std::string> publicAddress() const;

    models::Json toJson() const;
    QString toText() const;
};

}  // namespace drevik::ctl
