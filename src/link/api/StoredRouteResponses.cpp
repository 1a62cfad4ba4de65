/*
 * Decodes the stored route settings and the answer to starting a route, and writes them back as
 * JSON. The stored settings are read as optional sections: when one is absent, the optional member
 * or map stays empty and decoding goes on. On the way out an empty optional becomes null under its
 * key, while an empty map becomes an empty object. In each fromJson, body is moved into data_
 * last, because the section pointers and the items() loops refer to it.
 */
#include "link/api/StoredRouteResponses.h"

#include <charconv>

#include "link/api/JsonBuild.h"
#include "models/JsonFields.h"

namespace drevik::link {

using models::Json;
using models::JsonFields;
using models::JsonValue;

PGetAccessRouteResponse PGetAccessRouteResponse::fromJson(Json body) {
    PGetAccessRouteResponse response;
    // constraint is used after the JsonFields temporary is gone, so it relies on body, which is
    // still unmoved here.
    if (const Json* constraint =
            JsonFields(body, "PGetAccessRouteResponse").optionalObject("routeConstraint")) {
        response.routeConstraint = models::DrevikRouteConstraint::fromJson(*constraint);
    }
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetAccessRouteResponse::toJson() const {
    // PSetAccessRouteRequest passes true to this toJson; here the argument is left out, so the two
    // outputs need not match.
    return keyValue("routeConstraint", routeConstraint ? routeConstraint->toJson() : Json());
}

PGetPlatformRoutesResponse PGetPlatformRoutesResponse::fromJson(Json body) {
    const JsonFields fields(body, "PGetPlatformRoutesResponse");
    PGetPlatformRoutesResponse response;
    if (const Json* rules = fields.optionalObject("platformRouteConstraint")) {
        for (const auto& [key, rule] : rules->items()) {
            int number = 0;
            // The parse must succeed and also use up the whole key: "12" gives 12, "12a" stops at
            // the a and fails the end check, and "99999999999" is out of range for a 32-bit int. A
            // leading minus is accepted, a leading plus or space is not.
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
            if (error != std::errc() || end != key.data() + key.size()) {
                fields.fail("platformRouteConstraint", "has a key that is no number: " + key);
            }
            // Different spellings of one number share an entry: after "7", a key "07" replaces the
            // first rule, and toJson writes "7".
            response.platformRouteConstraint.insertOrAssign(
                number, models::DrevikPlatformRouteConstraint::fromJson(rule, true));
        }
    }
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetPlatformRoutesResponse::toJson() const {
    Json rules = Json::object();
    for (const auto& [number, rule] : platformRouteConstraint) {
        // JSON object keys are text, so 12 goes back to "12". The true matches the flag fromJson
        // used to read the rule.
        rules[std::to_string(number)] = rule.toJson(true);
    }
    return keyValue("platformRouteConstraint", std::move(rules));
}

PStartUserRouteInfoFromConfigResponse PStartUserRouteInfoFromConfigResponse::fromJson(Json body) {
    PStartUserRouteInfoFromConfigResponse response;
    // The start result is the whole body, not a field in it, so toJson adds no key either.
    response.response = RouteStartResponse::fromJson(body, "PStartUserRouteInfoFromConfigResponse");
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PStartUserRouteInfoFromConfigResponse::toJson() const {
    return response.toJson();
}

PGetAPServiceRoutesResponse PGetAPServiceRoutesResponse::fromJson(Json body) {
    const JsonFields fields(body, "PGetAPServiceRoutesResponse");
    PGetAPServiceRoutesResponse response;
    if (const Json* services = fields.optionalObject("apServiceRouteConstraint")) {
        for (const auto& [key, settings] : services->items()) {
            // The keys are stored as they come, without the number check the platform rules need.
            response.apServiceRouteConstraint.insertOrAssign(
                key, models::DrevikAnonymisationServiceConstraint::fromJson(settings));
        }
    }
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetAPServiceRoutesResponse::toJson() const {
    Json services = Json::object();
    for (const auto& [key, settings] : apServiceRouteConstraint) {
        services[key] = settings.toJson(true);
    }
    return keyValue("apServiceRouteConstraint", std::move(services));
}

PGetBrellocRoutesResponse PGetBrellocRoutesResponse::fromJson(Json body) {
    PGetBrellocRoutesResponse response;
    if (const Json* gateway = JsonFields(body, "PGetBrellocRoutesResponse")
                                  .optionalObject("brellocRouteConstraint")) {
        response.brellocRouteConstraint = models::BrellocRouteConstraint::fromJson(*gateway);
    }
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetBrellocRoutesResponse::toJson() const {
    return keyValue("brellocRouteConstraint",
                    brellocRouteConstraint ? brellocRouteConstraint->toJson(true) : Json());
}

}  // namespace drevik::link
