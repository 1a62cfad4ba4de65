#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "models/Json.h"
#include "models/JsonValue.h"

namespace drevik::models {

// One node of the network. Its address is its identity everywhere in the client: two nodes with
// the same address are the same node.
struct DrevikNode {
    std::string id;  // "_id"
    std::string address;
    bool masterCompatible = false;
    bool active = false;                // status.active
    std::string country = "unknown";    // location.country
    std::string continent = "unknown";  // location.continent
    double lat = 0;
    double lng = 0;
    JsonValue rawData;

    static DrevikNode fromJson(const Json& json);
    // The node nobody lists: what a lookup of an unknown address gives.
    static DrevikNode unknown(std::string address);
    // The record as received ({} for an unknown node).
    Json toJson() const;
    std::string toString() const;

    friend bool operator==(const DrevikNode& a, const DrevikNode& b) {
        return a.address == b.address;
    }
};

}  // namespace drevik::models

template <>
struct std::hash<drevik::models::DrevikNode> {
    std::size_t operator()(const drevik::models::DrevikNode& node) const noexcept {
        return std::hash<std::string>{}(node.address);
    }
};
