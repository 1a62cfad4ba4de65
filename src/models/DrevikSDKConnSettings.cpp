/*
 * Converts the two connection flags to and from JSON, reading them leniently through exactlyTrue
 * instead of JsonFields.
 */
#include "models/DrevikSDKConnSettings.h"

#include <nlohmann/json.hpp>

#include "models/JsonText.h"

namespace drevik::models {

namespace {
bool exactlyTrue(const Json& json, const char* key) {
    if (!json.is_object()) {
        return false;
    }
    const auto it = json.find(key);
    // The type is tested before get, which throws on a value that is not a boolean; so 1, "true"
    // and null all give false.
    return it != json.end() && it->is_boolean() && it->get<bool>();
}
}  // namespace

DrevikSDKConnSettings DrevikSDKConnSettings::fromJson(const Json& json) {
    return {exactlyTrue(json, "autoReconnect"), exactlyTrue(json, "killSwitch")};
}

Json DrevikSDKConnSettings::toJson() const {
    Json json = Json::object();
    json["autoReconnect"] = autoReconnect;
    json["killSwitch"] = killSwitch;
    return json;
}

std::string DrevikSDKConnSettings::toString() const {
    return mapText(toJson());
}

}  // namespace drevik::models
