/*
 * Builds the simulated nodes once, in the constructor, from a seed and the city table, and then
 * answers lookups over them. The same seed and table give the same nodes, because each choice
 * comes from splitMix and not from a random source. Roles and activity are drawn per node first; a
 * second pass then fills the gaps so that routes can be built on every continent. pool and
 * byAddress hand out pointers into nodes_, which stay valid only while that vector is neither
 * changed nor destroyed.
 */
#include "sim/network/NodeNetwork.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

#include "sim/network/CityCatalogue.h"

namespace drevik::sim {

namespace {

// A fixed mixing function (not the standard library's engines, whose output may differ between
// implementations), so the network is the same on every platform.
std::uint64_t splitMix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// Takes the first three letters in lower case and skips spaces: "Ho Chi Minh City" gives "hoc".
// Codes can coincide, as "mon" does for Montreal and Monterrey, so a node's name does not identify
// it; its id and address do.
std::string cityCode(const char* city) {
    std::string code;
    for (const char* c = city; *c != '\0' && code.size() < 3; ++c) {
        if (std::isalpha(static_cast<unsigned char>(*c))) {
            code.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
        }
    }
    return code;
}

constexpr std::array<const char*, 3> kRanges = {"192.0.2.", "198.51.100.", "203.0.113."};

}  // namespace

// The match is exact, including case; any other name gives an empty result that the caller has to
// handle.
std::optional<NodePool> nodePoolFromWireName(std::string_view name) {
    if (name == "pu") {
        return NodePool::pu;
    }
    if (name == "master") {
        return NodePool::master;
    }
    if (name == "holonode") {
        return NodePool::holo;
    }
    return std::nullopt;
}

NodeNetwork::NodeNetwork(std::uint64_t seed) {
    // Hosts 10..254 of the three ranges, in a seeded order.
    std::vector<std::string> addresses;
    for (const char* range : kRanges) {
        for (int host = 10; host <= 254; ++host) {
            addresses.push_back(std::string(range) + std::to_string(host));
        }
    }
    // Shuffles from the back, swapping each place with one at or before it, so every address stays
    // in the list exactly once.
    for (std::size_t i = addresses.size() - 1; i > 0; --i) {
        const std::size_t j = splitMix(seed ^ (0xadd0ULL + i)) % (i + 1);
        std::swap(addresses[i], addresses[j]);
    }

    // Runs on across cities instead of restarting, which gives each node its own hash and address.
    // It must stay below the 735 prepared addresses.
    std::size_t index = 0;
    for (const City& city : CityCatalogue::cities()) {
        for (int n = 1; n <= city.nodes; ++n, ++index) {
            const std::uint64_t h = splitMix(seed + index);
            SimNode node;
            // Room for 8 and 16 hex digits and the closing zero. The first part contains the
            // index, so ids differ even if the hashed part were to repeat.
            char id[25];
            std::snprintf(id, sizeof id, "%08llx%016llx",
                          static_cast<unsigned long long>(0x66a0'0000 + index),
                          static_cast<unsigned long long>(splitMix(h)));
            node.id = id;
            char name[32];
            std::snprintf(name, sizeof name, "%s-%02d", cityCode(city.name).c_str(), n);
            node.name = name;
            node.address = addresses[index];
            // Each property reads other bits of the hash. Using the same bits for all would tie
            // them together: every master node would then also be a pu node, since a value below
            // 40 is also below 70.
            node.pu = h % 100 < 70;
            node.master = (h >> 8) % 100 < 40;
            node.holo = (h >> 16) % 100 < 40;
            // A node without a role could not be used in any position.
            if (!node.pu && !node.master && !node.holo) {
                node.pu = true;
            }
            // Remainders 0 to 5 make a node inactive, about 6 in 100.
            node.active = (h >> 24) % 100 >= 6;
            node.city = city.name;
            node.country = city.country;
            node.continent = city.continent;
            // Nodes of one city sit a few kilometres apart.
            node.lat = city.lat + static_cast<double>(static_cast<int>((h >> 32) % 41) - 20) / 1000;
            // The remainder is made an int before 20 is taken off, since an unsigned value would
            // wrap below zero. The shift is at most 0.020 degrees; a remainder of 5 gives -0.015.
            node.lng = city.lng + static_cast<double>(static_cast<int>((h >> 40) % 41) - 20) / 1000;
            nodes_.push_back(std::move(node));
        }
    }
    ensureEveryRoleOnEveryContinent();
}

void NodeNetwork::ensureEveryRoleOnEveryContinent() {
    // Every continent can fill every position of a route with active nodes.
    for (const NodePool pool : {NodePool::pu, NodePool::master, NodePool::holo}) {
        // The continents that already have an active node in this pool.
        std::vector<std::string> covered;
        for (const SimNode& node : nodes_) {
            if (node.active && inPool(node, pool)) {
                covered.push_back(node.continent);
            }
        }
        // The first active node of an uncovered continent is given the role, and adding its
        // continent to the list makes the loop pass over the others there. Roles are only added,
        // and a continent without an active node gets none.
        for (SimNode& node : nodes_) {
            if (!node.active ||
                std::find(covered.begin(), covered.end(), node.continent) != covered.end()) {
                continue;
            }
            (pool == NodePool::pu       ? node.pu
             : pool == NodePool::master ? node.master
                                        : node.holo) = true;
            covered.push_back(node.continent);
        }
    }
}

bool NodeNetwork::inPool(const SimNode& node, NodePool pool) const {
    switch (pool) {
        case NodePool::pu:
            return node.pu;
        case NodePool::master:
            return node.master;
        case NodePool::holo:
            return node.holo;
    }
    return false;
}

// Inactive nodes are included, so a caller that needs a working node has to check active itself.
std::vector<const SimNode*> NodeNetwork::pool(NodePool which) const {
    std::vector<const SimNode*> result;
    for (const SimNode& node : nodes_) {
        if (inPool(node, which)) {
            result.push_back(&node);
        }
    }
    return result;
}

// Compares the whole text and also finds inactive nodes. The result is null for an address outside
// the network.
const SimNode* NodeNetwork::byAddress(std::string_view address) const {
    for (const SimNode& node : nodes_) {
        if (node.address == address) {
            return &node;
        }
    }
    return nullptr;
}

// Lists each country once, in the order of the city table, including those whose nodes are all
// inactive.
std::vector<std::string> NodeNetwork::countries() const {
    std::vector<std::string> result;
    for (const SimNode& node : nodes_) {
        if (std::find(result.begin(), result.end(), node.country) == result.end()) {
            result.push_back(node.country);
        }
    }
    return result;
}

}  // namespace drevik::sim
