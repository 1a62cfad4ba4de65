/*
 * Reads and writes the two optional texts that say how a service is opened.
 */
#include "models/ClientLaunch.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

ClientLaunch ClientLaunch::fromJson(const Json& json) {
    const JsonFields fields(json, "ClientLaunch");
    return {fields.optionalString("method"), fields.optionalString("nativeUri")};
}

Json ClientLaunch::toJson() const {
    Json json = Json::object();
    // Both keys are written even when absent, then as null: a record with only a method still has
    // "nativeUri": null.
    json["method"] = method ? Json(*method) : Json();
    json["nativeUri"] = nativeUri ? Json(*nativeUri) : Json();
    return json;
}

std::string ClientLaunch::toString() const {
    return mapText(toJson());
}

}  // namespace drevik::models
