/*
 * Derives what `status` reports from the snapshot's three fields and prints it as JSON or as text.
 * The derived values are worked out from `routes` at each call through a fresh `RouteTable`, so
 * nothing is cached and a changed `routes` shows at once. Both forms take the access route and its
 * address from the same methods and therefore agree on them. Nothing here talks to the service.
 */
#include "drevikctl/StatusSnapshot.h"

#include <nlohmann/json.hpp>

#include "drevikctl/CtlFormat.h"
#include "models/RouteTable.h"

namespace drevik::ctl {
namespace {

using models::UserRouteStatus;

}  // namespace

// The table is a temporary, so the route is returned by value and not as a pointer into it.
std::optional<models::DrevikRoute> StatusSnapshot::accessRoute() const {
    return models::RouteTable::of(routes).accessRoute();
}

bool StatusSnapshot::connected() const {
    return models::RouteTable::of(routes).isAnyAnonymisationPlatformRouteActive();
}

int StatusSnapshot::activeRoutes() const {
    return models::RouteTable::of(routes).totalActiveRoutes();
}

std::optional<std::string> StatusSnapshot::publicAddress() const {
    const std::optional<models::DrevikRoute> access = accessRoute();
    // All three conditions must hold; an access route in another status than ROUTE_ACTIVE yields
    // no address.
    if (access && access->status == UserRouteStatus::ROUTE_ACTIVE && access->pr) {
        return access->pr;
    }
    return std::nullopt;
}

// Missing values are written as null and their keys stay, so a script can read the same keys in
// each state.
models::Json StatusSnapshot::toJson() const {
    models::Json json = schemaObject();
    json["signedIn"] = signedIn;
    json["mode"] = mode ? models::Json(std::string(toString(*mode))) : models::Json(nullptr);
    json["connected"] = connected();
    const std::optional<models::DrevikRoute> access = accessRoute();
    models::Json accessJson = models::Json::object();
    // Without an access route the state reads as inactive, so this is a string in either case.
    accessJson["state"] =
        std::string(toString(access ? access->status : UserRouteStatus::ROUTE_INACTIVE));
    accessJson["routeId"] = access ? models::Json(access->id) : models::Json(nullptr);
    const std::optional<std::string> address = publicAddress();
    accessJson["publicAddress"] = address ? models::Json(*address) : models::Json(nullptr);
    json["access"] = std::move(accessJson);
    json["activeRoutes"] = activeRoutes();
    models::Json list = models::Json::array();
    // The list is not filtered by status, so its length need not equal `activeRoutes`.
    for (const models::DrevikRoute& route : routes) {
        models::Json item = models::Json::object();
        item["id"] = route.id;
        item["kind"] = std::string(toString(route.mode));
        item["state"] = std::string(toString(route.status));
        item["service"] =
            route.service ? models::Json(route.service->nickname) : models::Json(nullptr);
        list.push_back(std::move(item));
    }
    json["routes"] = std::move(list);
    return json;
}

QString StatusSnapshot::toText() const {
    const std::optional<models::DrevikRoute> access = accessRoute();
    const UserRouteStatus state = access ? access->status : UserRouteStatus::ROUTE_INACTIVE;
    // The labels are padded to 16 characters so that the values line up; a new label should keep
    // that width.
    QString text = QStringLiteral("Signed in:      %1\n").arg(signedIn ? "yes" : "no");
    text += QStringLiteral("Mode:           %1\n")
                .arg(mode ? textOf(toString(*mode)) : QStringLiteral("none"));
    text += QStringLiteral("Access route:   %1\n").arg(textOf(toString(state)));
    // Unlike the JSON, which writes null, the text leaves the whole line out when there is no
    // address.
    if (const std::optional<std::string> address = publicAddress()) {
        text += QStringLiteral("Public address: %1\n").arg(QString::fromStdString(*address));
    }
    text += QStringLiteral("Active routes:  %1\n").arg(activeRoutes());
    for (const models::DrevikRoute& route : routes) {
        // The service name brings its own two leading spaces, so a route without a service ends
        // right after its state.
        text += QStringLiteral("  route %1  %2  %3%4\n")
                    .arg(route.id)
                    .arg(textOf(toString(route.mode)), textOf(toString(route.status)))
                    .arg(route.service ? QStringLiteral("  ") +
                                             QString::fromStdString(route.service->nickname)
                                       : QString());
    }
    return text;
}

}  // namespace drevik::ctl
