/*
 * Reads, writes and classifies routes. fromJson turns the texts for status and mode into enums,
 * strictly for the status and leniently for the mode. optionalRouteFromJson stands in front of it
 * where a route may be missing, and the classifying methods weigh service, pr and mode.
 */
#include "models/DrevikRoute.h"

#include <algorithm>
#include <cctype>

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

namespace {
// "TUNNEL" gives tunnel, and a text with no match gives privacy. The lambda takes unsigned char
// because std::tolower is undefined for negative char values.
DrevikMode modeFromText(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "tunnel" ? DrevikMode::tunnel : DrevikMode::privacy;
}

}  // namespace

DrevikRoute DrevikRoute::pending(int id, DrevikMode mode) {
    DrevikRoute route;
    route.id = id;
    route.status = UserRouteStatus::PENDING_START;
    route.mode = mode;
    return route;
}

DrevikRoute DrevikRoute::fromJson(const Json& json) {
    const JsonFields fields(json, "DrevikRoute");
    DrevikRoute route;
    route.id = fields.requiredInt("id");
    route.pu1 = fields.optionalString("pu1");
    route.pu2 = fields.optionalString("pu2");
    route.ps1 = fields.optionalString("ps1");
    route.ps2 = fields.optionalString("ps2");
    route.pr = fields.optionalString("pr");
    const std::string status = fields.requiredString("status");
    const auto parsed = userRouteStatusFromName(status);
    // The dereference below relies on fail not returning, since parsed is empty here.
    if (!parsed) {
        fields.fail("status", "names no route status: " + status);
    }
    route.status = *parsed;
    if (const Json* service = fields.optionalObject("service")) {
        route.service = DrevikTenantAccess::fromJson(*service);
    }
    route.mode = modeFromText(fields.stringOr("mode", "privacy"));
    return route;
}

Json DrevikRoute::toJson() const {
    Json json = Json::object();
    json["id"] = id;
    json["pu1"] = textOrNull(pu1);
    json["pu2"] = textOrNull(pu2);
    json["ps1"] = textOrNull(ps1);
    json["ps2"] = textOrNull(ps2);
    json["pr"] = textOrNull(pr);
    // The models:: prefix is needed: inside this class a plain toString finds the member, which
    // hides the free functions.
    json["status"] = std::string(models::toString(status));
    json["service"] = service ? service->toJson() : Json();
    json["mode"] = "DrevikMode." + std::string(models::toString(mode));
    return json;
}

std::string DrevikRoute::toString() const {
    return mapText(toJson());
}

// A service rules this out whatever the mode; without one, pr alone is enough, even in tunnel
// mode.
bool DrevikRoute::isPrivacyRoute() const {
    return !service && (pr || mode == DrevikMode::privacy);
}

// Never true together with isPrivacyRoute. A route with both service and pr is neither kind; with
// neither of them set, the mode decides.
bool DrevikRoute::isServiceRoute() const {
    return !pr && (service || mode == DrevikMode::tunnel);
}

std::optional<DrevikRoute> optionalRouteFromJson(const Json* value) {
    // The empty object has to be caught here, because fromJson requires "id" and "status" and
    // would fail on it.
    if (!value || value->is_null() || (value->is_object() && value->empty())) {
        return std::nullopt;
    }
    return DrevikRoute::fromJson(*value);
}

}  // namespace drevik::models
