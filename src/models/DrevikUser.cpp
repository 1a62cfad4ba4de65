/*
 * Decodes a user and keeps the whole record beside the decoded fields; toJson returns that record,
 * so a later change to id, name or email shows in toString but not in toJson.
 */
#include "models/DrevikUser.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

DrevikUser DrevikUser::fromJson(const Json& json) {
    const JsonFields fields(json, "DrevikUser");
    DrevikUser user;
    user.id = fields.requiredString("_id");
    user.name = fields.requiredString("name");
    user.email = fields.requiredString("email");
    user.rawData = JsonValue(json);
    return user;
}

Json DrevikUser::toJson() const {
    return rawData.toJson();
}

std::string DrevikUser::toString() const {
    Json json = Json::object();
    json["_id"] = id;
    json["name"] = name;
    json["email"] = email;
    return mapText(json);
}

}  // namespace drevik::models
