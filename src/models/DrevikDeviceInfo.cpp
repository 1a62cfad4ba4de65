/*
 * Converts the signed-in device between JSON and its three strings, of which id and name are
 * inherited from DrevikEntity.
 */
#include "models/DrevikDeviceInfo.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

DrevikDeviceInfo DrevikDeviceInfo::fromJson(const Json& json) {
    const JsonFields fields(json, "DrevikDeviceInfo");
    DrevikDeviceInfo device;
    device.id = fields.requiredString("_id");
    device.name = fields.requiredString("name");
    device.tenant = fields.requiredString("tenant");
    return device;
}

// Writes the same three keys that fromJson requires, so the result can be read back.
Json DrevikDeviceInfo::toJson() const {
    Json json = Json::object();
    json["_id"] = id;
    json["name"] = name;
    json["tenant"] = tenant;
    return json;
}

std::string DrevikDeviceInfo::toString() const {
    return mapText(toJson());
}

}  // namespace drevik::models
