/*
 * Decodes the list of web users or a single user from a reply, then keeps the body in data_. The
 * list is a required field, while the single user is optional and is written back as null when
 * there is none.
 */
#include "link/api/WebAuthResponses.h"

#include "link/api/JsonBuild.h"
#include "models/JsonFields.h"

namespace drevik::link {

using models::Json;
using models::JsonFields;
using models::JsonValue;

PGetAllAuthUserResponse PGetAllAuthUserResponse::fromJson(Json body) {
    PGetAllAuthUserResponse response;
    response.credentialsList = models::decodeList<models::WebAuthCredentials>(
        JsonFields(body, "PGetAllAuthUserResponse").requiredArray("credentialsList"),
        models::WebAuthCredentials::fromJson);
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetAllAuthUserResponse::toJson() const {
    return keyValue("credentialsList", toJsonList(credentialsList));
}

PGetCurrentAuthUserResponse PGetCurrentAuthUserResponse::fromJson(Json body) {
    PGetCurrentAuthUserResponse response;
    // A null pointer from find leaves the optional empty; a value that is found goes to
    // WebAuthCredentials::fromJson, with no type check at this point.
    if (const Json* credentials =
            JsonFields(body, "PGetCurrentAuthUserResponse").find("credentials")) {
        response.credentials = models::WebAuthCredentials::fromJson(*credentials);
    }
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetCurrentAuthUserResponse::toJson() const {
    return keyValue("credentials", credentials ? credentials->toJson() : Json());
}

}  // namespace drevik::link
