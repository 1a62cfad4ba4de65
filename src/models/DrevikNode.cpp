/*
 * Builds a node from the service's record or from an address alone, and gives it back as JSON or
 * log text. fromJson lifts values out of the nested status and location objects into plain fields
 * and keeps the record beside them.
 */
#include "models/DrevikNode.h"

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

DrevikNode DrevikNode::fromJson(const Json& json) {
    const JsonFields fields(json, "DrevikNode");
    DrevikNode node;
    node.id = fields.requiredString("_id");
    node.address = fields.requiredString("address");
    node.masterCompatible = fields.requiredBool("masterCompatible");
    node.active =
        JsonFields(fields.requiredObject("status"), "DrevikNode.status").requiredBool("active");
    const JsonFields location(fields.requiredObject("location"), "DrevikNode.location");
    node.country = location.requiredString("country");
    node.continent = location.requiredString("continent");
    node.lat = location.requiredNumber("lat");
    node.lng = location.requiredNumber("lng");
    // toJson answers from this alone, so a field changed later shows in toString but not in
    // toJson.
    node.rawData = JsonValue(json);
    return node;
}

// Compares equal to a listed node with the same address, since equality looks at nothing else.
DrevikNode DrevikNode::unknown(std::string address) {
    DrevikNode node;
    node.address = std::move(address);
    return node;
}

Json DrevikNode::toJson() const {
    return rawData.isNull() ? Json::object() : rawData.get();
}

// Uses the fields, not rawData, so an unknown node still shows its address.
std::string DrevikNode::toString() const {
    Json json = Json::object();
    json["id"] = id;
    json["address"] = address;
    json["master"] = masterCompatible;
    json["active"] = active;
    json["country"] = country;
    json["continent"] = continent;
    return mapText(json);
}

}  // namespace drevik::models
