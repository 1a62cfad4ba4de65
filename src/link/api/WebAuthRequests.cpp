/*
 * Writes the arguments of the user requests into JSON objects under fixed field names. The
 * password hashes go out as the request holds them; no hashing happens here.
 */
#include "link/api/WebAuthRequests.h"

#include <nlohmann/json.hpp>

namespace drevik::link {

using models::Json;

Json PAddAuthUserRequest::toJson() const {
    Json json = Json::object();
    json["user"] = user.toJson();
    return json;
}

Json PDeleteAuthUserRequest::toJson() const {
    Json json = Json::object();
    json["username"] = username;
    return json;
}

Json PChangeAuthUserPasswordRequest::toJson() const {
    Json json = Json::object();
    json["username"] = username;
    json["oldPasswordHash"] = oldPasswordHash;
    json["newPasswordHash"] = newPasswordHash;
    return json;
}

}  // namespace drevik::link
