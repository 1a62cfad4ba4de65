/*
 * Converts one web user's credentials between JSON and the struct, and gives a shorter text form.
 */
#include "models/WebAuthCredentials.h"

#include "models/JsonFields.h"

namespace drevik::models {

WebAuthCredentials WebAuthCredentials::fromJson(const Json& json) {
    const JsonFields fields(json, "WebAuthCredentials");
    WebAuthCredentials credentials;
    credentials.username = fields.requiredString("username");
    credentials.hashedPassword = fields.requiredString("hashedPassword");
    credentials.isAdmin = fields.boolOr("isAdmin", false);
    return credentials;
}

Json WebAuthCredentials::toJson() const {
    Json json = Json::object();
    json["username"] = username;
    json["isAdmin"] = isAdmin;
    json["hashedPassword"] = hashedPassword;
    return json;
}

// Composed by hand and not from toJson, whose output carries the hash; a new field stays out of
// this text until it is added here.
std::string WebAuthCredentials::toString() const {
    return "WebAuthCredentials(username: " + username +
           ", isAdmin: " + (isAdmin ? "true" : "false") + ")";
}

}  // namespace drevik::models
