/*
 * Reads a service record into typed fields and keeps the record itself beside them. fromJson takes
 * the flat strings directly, builds localURI from the same record and lifts single values out of
 * the nested tenant and status objects. toString works from the fields, toJson from rawData.
 */
#include "models/DrevikTenantAccess.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

DrevikTenantAccess DrevikTenantAccess::fromJson(const Json& json) {
    constexpr const char* record = "DrevikTenantAccess";
    const JsonFields fields(json, record);
    DrevikTenantAccess access;
    access.id = fields.requiredString("_id");
    access.nickname = fields.requiredString("nickname");
    access.publicIP = fields.requiredString("publicIP");
    access.localURI = DrevikURI::fromServiceRecord(json);
    access.tenantName = JsonFields(fields.requiredObject("tenant"), "DrevikTenantAccess.tenant")
                            .requiredString("name");
    access.active = JsonFields(fields.requiredObject("status"), "DrevikTenantAccess.status")
                        .requiredBool("active");
    access.localIP = fields.requiredString("localIP");
    // The type check makes a clientLaunch that is not an object count as absent.
    if (const Json* launch = fields.find("clientLaunch"); launch && launch->is_object()) {
        access.clientLaunch = ClientLaunch::fromJson(*launch);
    }
    // Changes made to the fields after this point do not reach toJson.
    access.rawData = JsonValue(json);
    return access;
}

Json DrevikTenantAccess::toJson() const {
    return rawData.toJson();
}

// For reading by people only: the keys differ from the record's, such as "id" for "_id" and a flat
// "tenantName", so fromJson would not accept them.
std::string DrevikTenantAccess::toString() const {
    Json json = Json::object();
    json["id"] = id;
    json["nickname"] = nickname;
    json["publicIP"] = publicIP;
    json["localURI"] = localURI.toString();
    json["tenantName"] = tenantName;
    json["active"] = active;
    json["localIP"] = localIP;
    json["clientLaunch"] = clientLaunch ? clientLaunch->toJson() : Json();
    return mapText(json);
}

}  // namespace drevik::models
