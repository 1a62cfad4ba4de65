#pragma once

#include <string>

#include "sim/SimReply.h"

namespace drevik::sim {

// One node of the simulated network. Roles overlap: a node may serve as pu node, be
// master-compatible and be a holonode at once.
struct SimNode {
    std::string id;
    std::string name;
    std::string address;
    bool pu = false;
    bool master = false;
    bool holo = false;
    bool active = true;
    std::string city;
    std::string country;
    std::string continent;
    double lat = 0;
    double lng = 0;

    // The record get_nodes_list answers.
    Json toJson() const;
};

}  // namespace drevik::sim
