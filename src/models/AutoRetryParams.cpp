/*
 * Reads and writes the pair of retry flags and narrows the pair to what one set request is about.
 */
#include "models/AutoRetryParams.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

AutoRetryParams AutoRetryParams::fromJson(const Json& json) {
    const JsonFields fields(json, "AutoRetryParams");
    // The values are matched to the fields by position; as both are bool, reordering the fields
    // would swap them without a compile error.
    return {fields.boolOr("autoRetry", false), fields.boolOr("killSwitch", false)};
}

Json AutoRetryParams::toJson() const {
    Json json = Json::object();
    json["autoRetry"] = autoRetry;
    json["killSwitch"] = killSwitch;
    return json;
}

AutoRetryParams AutoRetryParams::restrictedTo(AutoRetrySettingType type) const {
    switch (type) {
        case AutoRetrySettingType::autoRetryOnly:
            return {autoRetry, false};
        case AutoRetrySettingType::killSwitchOnly:
            return {false, killSwitch};
        case AutoRetrySettingType::setBoth:
            return *this;
    }
    // Reached only for a value outside the three enumerators; such a type leaves both flags as
    // they are.
    return *this;
}

std::string AutoRetryParams::toString() const {
    return mapText(toJson());
}

}  // namespace drevik::models
