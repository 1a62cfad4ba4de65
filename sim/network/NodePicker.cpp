/*
 * Picks a different node for each requested hop by a backtracking search. For every hop, pick
 * gathers the active nodes of its pool that pass the constraint, shuffles them with the caller's
 * generator, and then orders the positions by how few candidates they have. assign fills the
 * positions recursively, sharing one set of used addresses across its levels so that no address
 * serves two hops.
 */
#include "sim/network/NodePicker.h"

#include <QString>

#include <algorithm>
#include <set>
#include <vector>

namespace drevik::sim {

namespace {

// A key that is missing, not text or empty counts as unset, which lets satisfies fall through to
// the next, broader key.
std::optional<std::string> field(const Json& constraint, const char* key) {
    if (!constraint.is_object()) {
        return std::nullopt;
    }
    const auto value = constraint.find(key);
    if (value == constraint.end() || !value->is_string() || value->get<std::string>().empty()) {
        return std::nullopt;
    }
    return value->get<std::string>();
}

bool sameText(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// The first key that is set decides alone: with an ip and a country both given, the country is not
// read. A constraint with none of the three keys accepts any node.
bool satisfies(const SimNode& node, const Json& constraint) {
    if (const auto ip = field(constraint, "ip")) {
        return node.address == *ip;
    }
    if (const auto country = field(constraint, "country")) {
        return sameText(node.country, *country);
    }
    if (const auto continent = field(constraint, "continent")) {
        return sameText(node.continent, *continent);
    }
    return true;
}

struct Slot {
    Hop hop;
    std::vector<const SimNode*> candidates;
};

bool assign(std::vector<Slot>& positions, std::size_t index, std::set<std::string>& used,
            HopAddresses& result) {
    if (index == positions.size()) {
        return true;
    }
    for (const SimNode* node : positions[index].candidates) {
        if (used.contains(node->address)) {
            continue;
        }
        // The address and the result are set before the recursion and undone after a failure, so
        // the next candidate meets the state this level started with. With candidates {x} and {x,
        // y}, the first position takes x and the second skips it for y.
        used.insert(node->address);
        // Indexed by the hop's own value, because the positions have been sorted out of route
        // order.
        result[static_cast<std::size_t>(positions[index].hop)] = node->address;
        if (assign(positions, index + 1, used, result)) {
            return true;
        }
        used.erase(node->address);
        result[static_cast<std::size_t>(positions[index].hop)].reset();
    }
    return false;
}

}  // namespace

const char* hopKey(Hop hop) {
    switch (hop) {
        case Hop::pu1:
            return "pu1";
        case Hop::pu2:
            return "pu2";
        case Hop::ps1:
            return "ps1";
        case Hop::ps2:
            return "ps2";
        case Hop::pr:
            return "pr";
    }
    return "";
}

NodePool poolOfHop(Hop hop) {
    switch (hop) {
        case Hop::ps1:
            return NodePool::master;
        case Hop::pr:
            return NodePool::holo;
        default:
            return NodePool::pu;
    }
}

std::optional<HopAddresses> NodePicker::pick(const Json& routeConstraint, std::span<const Hop> hops,
                                             std::mt19937& random) const {
    std::vector<Slot> positions;
    for (const Hop hop : hops) {
        const Json* constraint = nullptr;
        if (routeConstraint.is_object()) {
            const auto found = routeConstraint.find(hopKey(hop));
            if (found != routeConstraint.end()) {
                constraint = &*found;
            }
        }
        Slot slot{hop, {}};
        for (const SimNode* node : network_.pool(poolOfHop(hop))) {
            if (node->active && (constraint == nullptr || satisfies(*node, *constraint))) {
                slot.candidates.push_back(node);
            }
        }
        // assign takes the first candidate that works, so this shuffle is what varies the choice
        // between calls.
        std::shuffle(slot.candidates.begin(), slot.candidates.end(), random);
        positions.push_back(std::move(slot));
    }
    // The narrowest positions first keeps the search short.
    std::stable_sort(positions.begin(), positions.end(), [](const Slot& a, const Slot& b) {
        return a.candidates.size() < b.candidates.size();
    });
    HopAddresses result;
    std::set<std::string> used;
    if (!assign(positions, 0, used, result)) {
        return std::nullopt;
    }
    return result;
}

}  // namespace drevik::sim
