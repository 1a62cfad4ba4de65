#pragma once

#include <QString>

#include <optional>
#include <string>

#include "models/UserRouteStatus.h"
#include "screens/services/AnonymisationServiceTexts.h"

namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

// Everything one row of the services table shows, so a row is made again only when what it
// shows differs.
struct ServiceRowView {
    std::string key;
    QString nickname;
    QString tenant;
    QString localUri;
    bool ticked = false;
    bool tickable = true;
    bool online = false;
    models::UserRouteStatus status = models::UserRouteStatus::ROUTE_INACTIVE;
    bool waiting = false;
    bool canRestart = false;
    QString refreshPeriod;
    std::optional<int> activeRouteId;
    QString source;
    QString sourceFilter;
    QString tunnelText;
    QString privacyText;
    bool startOnBoot = false;

    bool operator==(const ServiceRowView&) const = default;

    static ServiceRowView of(const providers::AppContext& context, const std::string& key,
                             const anonymisationServiceTexts::NodeLookup& nodes);
};

}  // namespace drevik::screens
