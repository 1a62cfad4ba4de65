/*
 * Builds the JSON bodies of the requests that store, change, delete or start routes. Each toJson
 * starts from an empty object and copies the request's members in under fixed field names. An
 * empty optional is written as an explicit null, so its field is still present in the body.
 * Starting a rule passes false to the rule's toJson, while storing one passes true.
 */
#include "link/api/StoredRouteRequests.h"

#include <nlohmann/json.hpp>

namespace drevik::link {

using models::Json;

namespace {
// Makes an owning string from the enum's text; the modify and delete requests use literals
// instead.
std::string commandText(models::SetPlatformConstraintCommand command) {
    return std::string(models::toString(command));
}
}  // namespace

Json PSetAccessRouteRequest::toJson() const {
    Json json = Json::object();
    json["routeConstraint"] = routeConstraint ? routeConstraint->toJson(true) : Json();
    json["command"] = commandText(command);
    return json;
}

Json ModifyPlatformRouteRequest::toJson() const {
    Json json = Json::object();
    json["key"] = key;
    json["platformrouteConstraint"] = rule.toJson(true);
    json["command"] = "modify";
    return json;
}

Json DeletePlatformRouteRequest::toJson() const {
    Json json = Json::object();
    json["key"] = key;
    json["command"] = "delete";
    return json;
}

Json PStartUserRouteInfoFromConfigRequest::toJson() const {
    Json json = Json::object();
    json["multiRouteConstraints"] = rule.toJson(false);
    return json;
}

Json PSetAPServiceRoutesRequest::toJson() const {
    Json json = Json::object();
    json["apServiceRouteConstraint"] = constraint ? constraint->toJson(true) : Json();
    // Both branches need the type Json for the conditional to compile; Json() is null.
    json["key"] = key ? Json(*key) : Json();
    json["command"] = commandText(command);
    return json;
}

Json PSetBrellocRoutesRequest::toJson() const {
    Json json = Json::object();
    json["brellocRouteConstraint"] = constraint ? constraint->toJson(true) : Json();
    json["command"] = commandText(models::SetPlatformConstraintCommand::add);
    return json;
}

}  // namespace drevik::link
