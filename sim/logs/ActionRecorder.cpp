/*
 * Turns route status changes and edits of stored settings into entries of the action log. For a
 * status change, the route's origin leads to its stored settings, which are flattened into a
 * snapshot; a settings change is compared field by field first. Both ways end in write(), which
 * adds the time, the user and the mode. Two pieces of state link successive calls: the last status
 * of a route, which tells a failure from an ordinary stop, and the set of routes whose next start
 * or reconnection counts as a refresh.
 */
#include "sim/logs/ActionRecorder.h"

#include <QDateTime>

#include <array>

#include "sim/account/DemoAccounts.h"
#include "sim/account/PlatformSession.h"
#include "sim/catalogue/OrganisationServices.h"
#include "sim/logs/ActionLogStore.h"
#include "sim/logs/SimClock.h"
#include "sim/routes/RouteConstraintShape.h"
#include "sim/routes/RouteEngine.h"
#include "sim/state/StateStore.h"

namespace drevik::sim {

using models::UserRouteStatus;

namespace {

struct Field {
    const char* stored;   // the key in the stored record
    const char* logged;   // its name in the log
    const char* feature;  // what a change of it affects
};

// settingsChanged() walks this table, so a stored field that is not listed here can change without
// a ROUTE_EDITED entry.
constexpr std::array<Field, 8> kFields = {{
    {"filterName", "name", "naming"},
    {"dataSource", "data_source", "data_source"},
    {"dataSourceFilter", "data_source_filter", "source_filter"},
    {"drevikRouteConstraint", "route_constraint", "routing"},
    {"tunnelRouteConstraint", "tunnel_route_constraint", "routing"},
    {"destinationFilters", "destination_filters", "destination_filters"},
    {"refreshPeriod", "refresh_period", "refresh"},
    {"startOnBoot", "start_on_boot", "startup"},
}};

// Only a whole route record goes into a snapshot: the client reads it as a route.
bool isRoute(const Json& route) {
    // The order of the tests matters: a key is looked up only once it is known to exist, and the
    // status is read as a string only once it is one, since get<std::string>() throws on another
    // type. A status name the model does not know also fails.
    return route.is_object() && route.contains("id") && route["id"].is_number_integer() &&
           route.contains("status") && route["status"].is_string() &&
           models::userRouteStatusFromName(route["status"].get<std::string>()).has_value();
}

bool isReconnecting(UserRouteStatus status) {
    return status == UserRouteStatus::RECONNECTING ||
           status == UserRouteStatus::RECONNECTING_WITH_KILLSW;
}

// Gives null for a missing key as well as for a record that is no object, so callers test the type
// of the result, and an absent field compares equal to one stored as null.
Json fieldOf(const Json& record, const char* key) {
    if (!record.is_object()) {
        return nullptr;
    }
    const auto value = record.find(key);
    return value == record.end() ? Json(nullptr) : *value;
}

// The access route constraint keeps its positions at the top and "start_on_boot".
Json asRecord(const std::string& section, const Json& stored) {
    // Null has to pass through unchanged: settingsChanged() tells a creation or deletion by which
    // side is not an object.
    if (section != "accessRouteConstraint" || !stored.is_object()) {
        return stored;
    }
    Json record = Json::object();
    record["drevikRouteConstraint"] = RouteConstraintShape::positions(stored);
    record["startOnBoot"] = stored.value("start_on_boot", false);
    return record;
}

}  // namespace

ActionRecorder::ActionRecorder(ActionLogStore& store, const RouteEngine& routes,
                               const StateStore& state, const PlatformSession& session,
                               const DemoAccounts& accounts, const OrganisationServices& services,
                               const SimClock& clock)
    : store_(store),
      routes_(routes),
      state_(state),
      session_(session),
      accounts_(accounts),
      services_(services),
      clock_(clock) {}

// A device token is logged under the device's name, another token under the email of its account.
// Signed out, or with a subject that matches no account, the entry is still written with an empty
// user.
std::string ActionRecorder::user() const {
    const auto identity = session_.identity();
    if (!identity) {
        return "";
    }
    if (identity->kind == TokenKind::device) {
        return accounts_.deviceJson().value("name", "");
    }
    const DemoAccount* account = accounts_.byId(identity->subject);
    return account ? account->email : "";
}

void ActionRecorder::write(const char* action, const char* level, const char* status, Json snapshot,
                           bool services, Json extra) {
    Json entry = Json::object();
    entry["timestamp"] = clock_.nowUtc().toString(Qt::ISODateWithMs).toStdString();
    entry["level"] = level;
    entry["action"] = action;
    entry["route"] = std::move(snapshot);
    entry["user"] = user();
    entry["status"] = status;
    // Extra keys go to the top level of the entry and would replace a field of the same name set
    // above; connection_mode is set afterwards and so cannot be replaced.
    for (auto item = extra.begin(); item != extra.end(); ++item) {
        entry[item.key()] = item.value();
    }
    entry["connection_mode"] = services ? "services" : "access";
    store_.append(entry);
}

// Builds the log's view of a route from its settings. Missing fields or fields of the wrong type
// get a default, so only route and destination_filters may be absent from the result.
Json ActionRecorder::snapshotOfSettings(const std::string& section, const std::string& key,
                                        const Json& stored, const Json& route) const {
    const Json record = asRecord(section, stored);
    Json snapshot = Json::object();
    std::string name;
    // Without a key the section gives the id. For a platform rule the text key is then replaced by
    // its number, so key "7" becomes id 7 and, without a filterName, the name "Rule 7"; a key that
    // std::stoi() cannot read stays as text.
    Json id = key.empty() ? Json(section == "brellocConstraint" ? "gateway" : "access") : Json(key);
    if (section == "platformRules") {
        name = fieldOf(record, "filterName").is_string() ? record["filterName"].get<std::string>()
                                                         : "Rule " + key;
        try {
            id = std::stoi(key);
        } catch (const std::exception&) {
        }
    } else if (section == "serviceConstraints") {
        const Json* service = services_.byId(key);
        name = service ? service->value("nickname", key) : key;
    } else if (section == "brellocConstraint") {
        name = "Brelloc";
    } else {
        name = "Invisible access";
    }
    const Json dataSource = fieldOf(record, "dataSource");
    const Json sourceFilter = fieldOf(record, "dataSourceFilter");
    const Json refresh = fieldOf(record, "refreshPeriod");
    snapshot["id"] = id;
    snapshot["name"] = name;
    snapshot["data_source"] = dataSource.is_string() ? dataSource : Json("");
    snapshot["data_source_filter"] = sourceFilter.is_string() ? sourceFilter : Json("");
    const Json positions =
        section == "serviceConstraints" && fieldOf(record, "tunnelRouteConstraint").is_object()
            ? record["tunnelRouteConstraint"]
            : fieldOf(record, "drevikRouteConstraint");
    snapshot["route_constraint"] = RouteConstraintShape::positions(positions);
    if (isRoute(route)) {
        snapshot["route"] = route;
    }
    const Json filters = fieldOf(record, "destinationFilters");
    if (filters.is_array() && !filters.empty()) {
        snapshot["destination_filters"] = filters;
    }
    snapshot["refresh_period"] = refresh.is_string() ? refresh : Json("Off");
    snapshot["start_on_boot"] =
        fieldOf(record, "startOnBoot").is_boolean() ? record["startOnBoot"] : Json(false);
    return snapshot;
}

// The origin is a kind and a key joined by the first colon: "platform:7" reads key "7" of
// platformRules, and an origin without a colon has an empty key. Any kind other than platform,
// service or gateway is taken as the access route.
Json ActionRecorder::snapshot(const std::string& origin, const Json& route) const {
    const auto colon = origin.find(':');
    const std::string kind = origin.substr(0, colon);
    const std::string key = colon == std::string::npos ? "" : origin.substr(colon + 1);
    if (kind == "platform") {
        const Json& rules = state_.service("platformRules");
        return snapshotOfSettings("platformRules", key,
                                  rules.is_object() ? fieldOf(rules, key.c_str()) : Json(), route);
    }
    if (kind == "service") {
        const Json& all = state_.service("serviceConstraints");
        Json stored = all.is_object() ? fieldOf(all, key.c_str()) : Json();
        if (!stored.is_object()) {
            stored = Json::object();
        }
        return snapshotOfSettings("serviceConstraints", key, stored, route);
    }
    if (kind == "gateway") {
        return snapshotOfSettings("brellocConstraint", "gateway",
                                  state_.service("brellocConstraint"), route);
    }
    return snapshotOfSettings("accessRouteConstraint", "access",
                              state_.service("accessRouteConstraint"), route);
}

void ActionRecorder::routeChanged(int routeId, UserRouteStatus status) {
    // The route must still be known to the engine when this is called, also for ROUTE_INACTIVE;
    // otherwise nothing is logged and last_ keeps its old status.
    const SimRoute* route = routes_.find(routeId);
    if (route == nullptr) {
        return;
    }
    const auto previous = last_.find(routeId);
    // Taken before last_ is overwritten, as the ROUTE_INACTIVE case decides by the status the
    // route came from.
    const std::optional<UserRouteStatus> before =
        previous == last_.end() ? std::nullopt : std::optional(previous->second);
    last_[routeId] = status;
    const bool services = route->request.mode == "tunnel";
    const Json snapshot = this->snapshot(route->request.origin, routes_.toJson(*route));
    Json details = Json::object();
    details["details"] = {{"routeId", routeId}};
    switch (status) {
        case UserRouteStatus::PENDING_START:
            // Erasing uses up the mark set by refreshing(), so one request labels one entry and
            // the following start is an ordinary ROUTE_STARTED.
            write(refreshing_.erase(routeId) > 0 ? "ROUTE_REFRESHING" : "ROUTE_STARTED", "INFO",
                  "SUCCESS", snapshot, services, details);
            break;
        case UserRouteStatus::ROUTE_ACTIVE:
            write("ROUTE_CONNECTED", "INFO", "SUCCESS", snapshot, services, details);
            break;
        case UserRouteStatus::PENDING_STOP:
            write("ROUTE_STOPPED", "INFO", "SUCCESS", snapshot, services, details);
            break;
        case UserRouteStatus::RECONNECTING:
        case UserRouteStatus::RECONNECTING_WITH_KILLSW:
            if (refreshing_.erase(routeId) > 0) {
                write("ROUTE_REFRESHING", "INFO", "SUCCESS", snapshot, services, details);
            } else {
                details["details"]["attempt"] = route->attempt;
                write("ROUTE_RECONNECTING", "WARNING", "PARTIAL", snapshot, services, details);
            }
            break;
        case UserRouteStatus::ROUTE_INACTIVE:
            // The route is over, so its status is forgotten and a later run under the same id
            // begins without a previous one.
            last_.erase(routeId);
            // PENDING_START, then ROUTE_INACTIVE is a failed start; RECONNECTING, then
            // ROUTE_INACTIVE is a lost route. After PENDING_STOP the stop has already been logged,
            // so nothing more is written.
            if (before && (isReconnecting(*before) || *before == UserRouteStatus::PENDING_START)) {
                details["error"] = *before == UserRouteStatus::PENDING_START
                                       ? "There are not enough nodes to make a route."
                                       : "The route was lost and could not be re-established";
                write("ROUTE_FAILED", "ERROR", "FAILED", snapshot, services, details);
            }
            break;
        case UserRouteStatus::PENDING_RECONNECTION:
            break;
    }
}

// Needs no route in the engine: the snapshot is built from the origin in the request, and the null
// route leaves out the "route" key.
void ActionRecorder::startFailed(const RouteRequest& request, const std::string& error) {
    Json extra = Json::object();
    extra["error"] = error;
    write("ROUTE_FAILED", "ERROR", "FAILED", snapshot(request.origin, Json()),
          request.mode == "tunnel", extra);
}

void ActionRecorder::settingsChanged(const std::string& section, const std::string& key,
                                     const Json& before, const Json& after) {
    const bool services = section == "serviceConstraints";
    const Json oldRecord = asRecord(section, before);
    const Json newRecord = asRecord(section, after);
    if (!oldRecord.is_object() && newRecord.is_object()) {
        // The last route comes from after itself, not from newRecord, because asRecord() keeps
        // only the constraint and the boot flag of the access section.
        write("ROUTE_CREATED", "INFO", "SUCCESS",
              snapshotOfSettings(section, key, after, fieldOf(after, "Route")), services);
        return;
    }
    if (oldRecord.is_object() && !newRecord.is_object()) {
        write("ROUTE_DELETED", "INFO", "SUCCESS",
              snapshotOfSettings(section, key, before, fieldOf(before, "Route")), services);
        return;
    }
    if (!oldRecord.is_object()) {
        return;
    }
    Json changes = Json::object();
    Json features = Json::array();
    for (const Field& field : kFields) {
        Json oldValue = fieldOf(oldRecord, field.stored);
        Json newValue = fieldOf(newRecord, field.stored);
        if (std::string(field.stored).ends_with("RouteConstraint")) {
            // Compare what the positions ask for, not how the client spelt them.
            oldValue = oldValue.is_object() ? RouteConstraintShape::positions(oldValue) : oldValue;
            newValue = newValue.is_object() ? RouteConstraintShape::positions(newValue) : newValue;
        }
        if (oldValue == newValue) {
            continue;
        }
        // Changing filterName from "A" to "B" gives {"name": {"old": "A", "new": "B"}} and the
        // feature "naming".
        changes[field.logged] = {{"old", oldValue}, {"new", newValue}};
        if (std::find(features.begin(), features.end(), Json(field.feature)) == features.end()) {
            features.push_back(field.feature);
        }
    }
    // Storing a rule again with only its last route changed is no edit.
    if (changes.empty()) {
        return;
    }
    Json extra = Json::object();
    extra["changes"] = changes;
    extra["impacted_features"] = features;
    write("ROUTE_EDITED", "INFO", "SUCCESS",
          snapshotOfSettings(section, key, after, fieldOf(after, "Route")), services, extra);
}

}  // namespace drevik::sim
