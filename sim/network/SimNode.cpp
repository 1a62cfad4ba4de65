/*
 * Builds the JSON record of a node, nesting the activity flag under status and the place under
 * location. The pu and holo roles are not part of the record.
 */
#include "sim/network/SimNode.h"

namespace drevik::sim {

Json SimNode::toJson() const {
    Json status = Json::object();
    status["active"] = active;
    Json location = Json::object();
    location["country"] = country;
    location["continent"] = continent;
    location["city"] = city;
    location["lat"] = lat;
    location["lng"] = lng;
    Json node = Json::object();
    node["_id"] = id;
    node["name"] = name;
    node["address"] = address;
    node["masterCompatible"] = master;
    node["status"] = status;
    node["location"] = location;
    return node;
}

}  // namespace drevik::sim
