/*
 * Holds the before and after values of one edited setting as arbitrary JSON, and renders them as
 * JSON or as a short text.
 */
#include "models/ChangeDetail.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

ChangeDetail ChangeDetail::fromJson(const Json& json) {
    const JsonFields fields(json, "ChangeDetail");
    const Json* oldValue = fields.find("old");
    const Json* newValue = fields.find("new");
    // Old comes first, as in the struct; both have the same type, so a swap would still compile.
    return {oldValue ? JsonValue(*oldValue) : JsonValue(),
            newValue ? JsonValue(*newValue) : JsonValue()};
}

Json ChangeDetail::toJson() const {
    Json json = Json::object();
    json["old"] = oldValue.toJson();
    json["new"] = newValue.toJson();
    return json;
}

std::string ChangeDetail::toString() const {
    return textForm(oldValue.get()) + " \u2192 " + textForm(newValue.get());
}

}  // namespace drevik::models
