/*
 * Converts the demands on one route position between JSON and three optional strings.
 */
#include "models/DrevikNodeConstraint.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

DrevikNodeConstraint DrevikNodeConstraint::fromJson(const Json& json) {
    const JsonFields fields(json, "DrevikNodeConstraint");
    // The order must follow the member order country, ip, continent: all three have the same type,
    // so a swap would still compile.
    return {fields.optionalString("country"), fields.optionalString("ip"),
            fields.optionalString("continent")};
}

Json DrevikNodeConstraint::toJson() const {
    Json json = Json::object();
    json["country"] = textOrNull(country);
    json["ip"] = textOrNull(ip);
    json["continent"] = textOrNull(continent);
    return json;
}

std::string DrevikNodeConstraint::toString() const {
    return mapText(toJson());
}

}  // namespace drevik::models
