/*
 * Turns the bodies of route answers into records and back. Decoding works on the intact body,
 * which is moved into data_ as the last step. The toJson methods write from the decoded fields and
 * do not consult data_.
 */
#include "link/api/RouteResponses.h"

#include "link/api/JsonBuild.h"
#include "models/JsonFields.h"

namespace drevik::link {

using models::Json;
using models::JsonFields;
using models::JsonValue;

PGetAllRoutesResponse PGetAllRoutesResponse::fromJson(Json body) {
    PGetAllRoutesResponse response;
    // Each element goes through DrevikRoute::fromJson, and this must finish before body is moved
    // below.
    response.routes = models::decodeList<models::DrevikRoute>(
        JsonFields(body, "PGetAllRoutesResponse").requiredArray("routes"),
        models::DrevikRoute::fromJson);
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetAllRoutesResponse::toJson() const {
    return keyValue("routes", toJsonList(routes));
}

PGetRouteResponse PGetRouteResponse::fromJson(Json body) {
    PGetRouteResponse response;
    // A null pointer from find leaves route empty, which is a normal answer and not an error.
    if (const Json* route = JsonFields(body, "PGetRouteResponse").find("route")) {
        response.route = models::DrevikRoute::fromJson(*route);
    }
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetRouteResponse::toJson() const {
    // Without a route the key is still passed on, with JSON null as its value.
    return keyValue("route", route ? route->toJson() : Json());
}

PStartRouteResponse PStartRouteResponse::fromJson(Json body) {
    PStartRouteResponse response;
    // The id sits at the top level of the body, so the whole body is handed over along with this
    // record's name.
    response.response = RouteStartResponse::fromJson(body, "PStartRouteResponse");
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PStartRouteResponse::toJson() const {
    return response.toJson();
}

PGetAutoReconnectStatusResponse PGetAutoReconnectStatusResponse::fromJson(Json body) {
    PGetAutoReconnectStatusResponse response;
    // No key is looked up here: the whole body is the status.
    response.status = models::AutoReconnectStatus::fromJson(body);
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetAutoReconnectStatusResponse::toJson() const {
    return status.toJson();
}

}  // namespace drevik::link
