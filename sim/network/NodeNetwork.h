#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/network/SimNode.h"

namespace drevik::sim {

// The three node lists a client asks for; on the wire "pu", "master" and "holonode".
enum class NodePool { pu, master, holo };
std::optional<NodePool> nodePoolFromWireName(std::string_view name);

// The simulated network: nodes in the cities of the catalogue, with addresses from the
// documentation ranges. Built from a seed, so every start sees the same network.
class NodeNetwork {
public:
    static constexpr std::uint64_t kDefaultSeed = 0x0d12'e71c'2024'0001ULL;

    explicit NodeNetwork(std::uint64_t seed = kDefaultSeed);

    const std::vector<SimNode>& nodes() const { return nodes_; }
    bool inPool(const SimNode& node, NodePool pool) const;
    std::vector<const SimNode*> pool(NodePool pool) const;
    const SimNode* byAddress(std::string_view address) const;
    // Every country with a node, in order of first appearance.
    std::vector<std::string> countries() const;

private:
    void ensureEveryRoleOnEveryContinent();

    std::vector<SimNode> nodes_;
};

}  // namespace drevik::sim
