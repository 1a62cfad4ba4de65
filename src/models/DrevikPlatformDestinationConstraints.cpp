/*
 * Moves the three parts of a destination rule in and out of JSON, with optionalPart reading each
 * one.
 */
#include "models/DrevikPlatformDestinationConstraints.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

namespace {
// Turns an absent key into a null value, so callers need no separate case for it.
JsonValue optionalPart(const JsonFields& fields, const char* key) {
    const Json* part = fields.optionalObject(key);
    return part ? JsonValue(*part) : JsonValue();
}
}  // namespace

DrevikPlatformDestinationConstraints DrevikPlatformDestinationConstraints::fromJson(
    const Json& json) {
    const JsonFields fields(json, "DrevikPlatformDestinationConstraints");
    // Must follow the member order: the parts share one type, so a swap would compile and send the
    // ports as addresses.
    return {optionalPart(fields, "protocols"), optionalPart(fields, "addresses"),
            optionalPart(fields, "ports")};
}

Json DrevikPlatformDestinationConstraints::toJson() const {
    Json json = Json::object();
    json["protocols"] = protocols.toJson();
    json["addresses"] = addresses.toJson();
    json["ports"] = ports.toJson();
    return json;
}

std::string DrevikPlatformDestinationConstraints::toString() const {
    return mapText(toJson());
}

}  // namespace drevik::models
