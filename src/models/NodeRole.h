#pragma once

#include <array>
#include <string_view>

namespace drevik::models {

// The five positions of a route as the screens and node pools name them.
enum class NodeRole { pu1, pu2, slave, master, holo };

inline constexpr std::array<NodeRole, 5> kNodeRoles = {
    NodeRole::pu1, NodeRole::pu2, NodeRole::slave, NodeRole::master, NodeRole::holo};

// The JSON key of the route position a role fills: the slave is ps2 and the master ps1.
constexpr std::string_view positionKey(NodeRole role) {
    switch (role) {
        case NodeRole::pu1:
            return "pu1";
        case NodeRole::pu2:
            return "pu2";
        case NodeRole::slave:
            return "ps2";
        case NodeRole::master:
            return "ps1";
        case NodeRole::holo:
            return "pr";
    }
    return "pu1";
}

constexpr std::string_view toString(NodeRole role) {
    switch (role) {
        case NodeRole::pu1:
            return "pu1";
        case NodeRole::pu2:
            return "pu2";
        case NodeRole::slave:
            return "slave";
        case NodeRole::master:
            return "master";
        case NodeRole::holo:
            return "holo";
    }
    return "pu1";
}

}  // namespace drevik::models
