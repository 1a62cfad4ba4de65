/*
 * Reads and writes four sections of the stored service state, two holding a single record and two
 * holding a map of records. A getter answers its section as stored. A setter copies the section,
 * reads the command, checks its input and then writes; the write's result and the copy go to
 * changed(), which compares the copy with the new state and records the differences. Since the
 * checks come before the write, a request refused with BadRequest leaves the state as it was.
 */
#include "sim/procedures/StoredRouteProcedures.h"

#include "sim/RequestBody.h"
#include "sim/logs/ActionRecorder.h"
#include "sim/routes/RouteConstraintShape.h"
#include "sim/state/StateStore.h"

#include <map>
#include <set>

namespace drevik::sim {

namespace {
// Absent and null both count as not given. The key is joined to where, so a fault is reported by
// its path, such as platformrouteConstraint.drevikRouteConstraint.
void checkOptionalConstraint(const Json& record, const char* key, const std::string& where) {
    const auto value = record.find(key);
    if (value != record.end() && !value->is_null()) {
        RouteConstraintShape::check(*value, where + "." + key);
    }
}

void checkOptionalText(const Json& record, const char* key, const std::string& where) {
    const auto value = record.find(key);
    if (value != record.end() && !value->is_null() && !value->is_string()) {
        throw BadRequest(where + "." + key + " must be text");
    }
}

// Expects a real JSON boolean: the text "true" or the number 1 throws, while null or no field
// passes.
void checkOptionalFlag(const Json& record, const char* key, const std::string& where) {
    const auto value = record.find(key);
    if (value != record.end() && !value->is_null() && !value->is_boolean()) {
        throw BadRequest(where + "." + key + " must be true or false");
    }
}

// Every record of a section, by key: a map section as it is, a single record under "".
std::map<std::string, Json> recordsOf(const Json& section, bool single) {
    std::map<std::string, Json> records;
    if (single) {
        // A cleared single section is null and gives no record, so clearing or setting it shows up
        // as a change to or from null.
        if (section.is_object()) {
            records[""] = section;
        }
    } else if (section.is_object()) {
        for (const auto& [key, record] : section.items()) {
            records[key] = record;
        }
    }
    return records;
}
}  // namespace

void StoredRouteProcedures::registerIn(ProcedureRouter& router) {
    router.addSync("get_access_route_constraint", [this](const Json&) {
        return answerWith("routeConstraint", "accessRouteConstraint");
    });
    router.addSync("do_set_access_route_constraint",
                   [this](const Json& request) { return setAccess(request); });
    router.addSync("get_platform_route_constraint", [this](const Json&) {
        return answerWith("platformRouteConstraint", "platformRules");
    });
    router.addSync("do_set_platform_route_constraint",
                   [this](const Json& request) { return setPlatformRule(request); });
    router.addSync("get_ap_service_route_constraint", [this](const Json&) {
        return answerWith("apServiceRouteConstraint", "serviceConstraints");
    });
    router.addSync("do_set_ap_service_route_constraint",
                   [this](const Json& request) { return setServiceSettings(request); });
    router.addSync("get_brelloc_route_constraint", [this](const Json&) {
        return answerWith("brellocRouteConstraint", "brellocConstraint");
    });
    router.addSync("do_set_brelloc_route_constraint",
                   [this](const Json& request) { return setGateway(request); });
}

// Call it after the write with a copy taken before it, since the new side is read from the state
// here. Example: platformRules going from {"1": A, "2": B} to {"2": B, "3": C} records key 1 as A
// to null and key 3 as null to C; key 2 is equal and skipped. A failed write records nothing.
SimReply StoredRouteProcedures::changed(const char* section, bool written, const Json& before) {
    if (!written) {
        return stateNotStored();
    }
    // These two sections are one record each. Read as maps, their fields would be recorded as if
    // each were a record, so a new single-record section has to be named here too.
    const bool single = std::string(section) == "accessRouteConstraint" ||
                        std::string(section) == "brellocConstraint";
    const auto old = recordsOf(before, single);
    const auto now = recordsOf(context_.state.service(section), single);
    // Both key sets are needed: the old keys alone would miss additions, the new ones deletions.
    // The set sorts as text, so key 10 is recorded before key 2.
    std::set<std::string> keys;
    for (const auto& [key, record] : old) {
        keys.insert(key);
    }
    for (const auto& [key, record] : now) {
        keys.insert(key);
    }
    for (const std::string& key : keys) {
        const auto was = old.find(key);
        const auto is = now.find(key);
        const Json oldRecord = was == old.end() ? Json() : was->second;
        const Json newRecord = is == now.end() ? Json() : is->second;
        if (oldRecord != newRecord) {
            context_.recorder.settingsChanged(section, key, oldRecord, newRecord);
        }
    }
    return SimReply::nothing();
}

// The answer and the state use different names, for instance platformRouteConstraint and
// platformRules. A section holding null is answered as null, not left out.
SimReply StoredRouteProcedures::answerWith(const char* key, const char* stateKey) const {
    Json answer = Json::object();
    answer[key] = context_.state.service(stateKey);
    return SimReply::success(std::move(answer));
}

// With a single constraint, delete and deleteAll do the same. Unlike the other setters, add stores
// a reduced form of the input and not the object as sent.
SimReply StoredRouteProcedures::setAccess(const Json& request) {
    const RequestBody body(request);
    const Json before = context_.state.service("accessRouteConstraint");
    const std::string command = body.text("command");
    if (command == "delete" || command == "deleteAll") {
        return changed("accessRouteConstraint",
                       context_.state.setService("accessRouteConstraint", nullptr), before);
    }
    if (command != "add") {
        throw BadRequest("\"command\" must be add, delete or deleteAll, not " + command);
    }
    const Json& constraint = body.object("routeConstraint");
    RouteConstraintShape::check(constraint, "routeConstraint");
    // positions() keeps the hop positions alone, so start_on_boot has to be put back; when the
    // request leaves it out, false is stored.
    Json value = RouteConstraintShape::positions(constraint);
    value["start_on_boot"] = constraint.value("start_on_boot", false);
    return changed("accessRouteConstraint",
                   context_.state.setService("accessRouteConstraint", value), before);
}

SimReply StoredRouteProcedures::setPlatformRule(const Json& request) {
    const RequestBody body(request);
    const Json before = context_.state.service("platformRules");
    const std::string command = body.text("command");
    // Handled before the key is read, so deleting everything needs no key.
    if (command == "deleteAll") {
        return changed("platformRules", context_.state.setService("platformRules", Json::object()),
                       before);
    }
    // JSON object keys are text, so the integer 7 is stored under "7". RuleRefresher looks a rule
    // up by the same text.
    const std::string key = std::to_string(body.integer("key"));
    if (command == "delete") {
        return changed("platformRules", context_.state.change([&](Json& document) {
            document["service"]["platformRules"].erase(key);
        }),
                       before);
    }
    // modify and add behave alike: the record under the key is replaced as a whole, and fields of
    // an older rule are not merged in.
    if (command != "modify" && command != "add") {
        throw BadRequest("\"command\" must be modify, add, delete or deleteAll, not " + command);
    }
    const Json& rule = body.object("platformrouteConstraint");
    const RequestBody fields(rule);
    fields.list("destinationFilters");
    checkOptionalConstraint(rule, "drevikRouteConstraint", "platformrouteConstraint");
    for (const char* text : {"filterName", "dataSource", "dataSourceFilter", "refreshPeriod"}) {
        checkOptionalText(rule, text, "platformrouteConstraint");
    }
    checkOptionalFlag(rule, "startOnBoot", "platformrouteConstraint");
    return changed("platformRules", context_.state.change([&](Json& document) {
        document["service"]["platformRules"][key] = rule;
    }),
                   before);
}

SimReply StoredRouteProcedures::setServiceSettings(const Json& request) {
    const RequestBody body(request);
    const Json before = context_.state.service("serviceConstraints");
    const std::string command = body.text("command");
    if (command == "deleteAll") {
        return changed("serviceConstraints",
                       context_.state.setService("serviceConstraints", Json::object()), before);
    }
    const Json* settings = body.optionalObject("apServiceRouteConstraint");
    std::optional<std::string> key = body.optionalText("key");
    // Without a key, the id comes from drevikServices._id in the settings; a key in the request
    // wins over it. This runs before delete is handled, so a delete can name its service either
    // way.
    if (!key && settings != nullptr) {
        const auto service = settings->find("drevikServices");
        if (service != settings->end() && service->is_object()) {
            key = service->value("_id", "");
        }
    }
    // An empty id is refused like a missing one, which also covers settings whose service has no
    // "_id".
    if (!key || key->empty()) {
        throw BadRequest("\"key\" is missing and the settings name no service");
    }
    if (command == "delete") {
        return changed("serviceConstraints", context_.state.change([&](Json& document) {
            document["service"]["serviceConstraints"].erase(*key);
        }),
                       before);
    }
    if (command != "add" && command != "modify") {
        throw BadRequest("\"command\" must be add, delete or deleteAll, not " + command);
    }
    if (settings == nullptr) {
        throw BadRequest("\"apServiceRouteConstraint\" is missing");
    }
    RequestBody(*settings).object("drevikServices");
    checkOptionalConstraint(*settings, "drevikRouteConstraint", "apServiceRouteConstraint");
    checkOptionalConstraint(*settings, "tunnelRouteConstraint", "apServiceRouteConstraint");
    checkOptionalFlag(*settings, "startOnBoot", "apServiceRouteConstraint");
    return changed("serviceConstraints", context_.state.change([&](Json& document) {
        document["service"]["serviceConstraints"][*key] = *settings;
    }),
                   before);
}

SimReply StoredRouteProcedures::setGateway(const Json& request) {
    const RequestBody body(request);
    const Json before = context_.state.service("brellocConstraint");
    const std::string command = body.text("command");
    if (command == "delete" || command == "deleteAll") {
        return changed("brellocConstraint", context_.state.setService("brellocConstraint", nullptr),
                       before);
    }
    if (command != "add") {
        throw BadRequest("\"command\" must be add, delete or deleteAll, not " + command);
    }
    // An add without a constraint clears the section just as delete does; it is not an error.
    const Json* constraint = body.optionalObject("brellocRouteConstraint");
    if (constraint == nullptr) {
        return changed("brellocConstraint", context_.state.setService("brellocConstraint", nullptr),
                       before);
    }
    RequestBody(*constraint).flag("isRoutertrafficEnabled");
    checkOptionalConstraint(*constraint, "drevikRouteConstraint", "brellocRouteConstraint");
    checkOptionalText(*constraint, "dataSource", "brellocRouteConstraint");
    checkOptionalFlag(*constraint, "startOnBoot", "brellocRouteConstraint");
    return changed("brellocConstraint", context_.state.setService("brellocConstraint", *constraint),
                   before);
}

}  // namespace drevik::sim
