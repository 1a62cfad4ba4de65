/*
 * Converts a service name and its count between JSON and the struct, with both keys required on
 * reading.
 */
#include "models/VisitedService.h"

#include "models/JsonFields.h"

namespace drevik::models {

VisitedService VisitedService::fromJson(const Json& json) {
    const JsonFields fields(json, "VisitedService");
    return {fields.requiredString("service"), fields.requiredInt64("count")};
}

Json VisitedService::toJson() const {
    Json json = Json::object();
    json["service"] = service;
    json["count"] = count;
    return json;
}

}  // namespace drevik::models
