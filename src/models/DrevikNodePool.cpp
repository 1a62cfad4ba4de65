/*
 * Keeps the three node lists and answers lookups on them. nodePool maps a role to its list, from
 * which countryList and continentList draw their distinct values. allNodes and nodeByAddress walk
 * all three lists in a fixed order, so the earlier list wins when an address stands in several.
 */
#include "models/DrevikNodePool.h"

#include "models/DistinctNodeValues.h"

namespace drevik::models {

DrevikNodePool::DrevikNodePool(std::vector<DrevikNode> pu, std::vector<DrevikNode> master,
                               std::vector<DrevikNode> holo)
    : pu_(std::move(pu)), master_(std::move(master)), holo_(std::move(holo)) {}

DrevikNodePool DrevikNodePool::poolFromAnswers(
    const std::vector<std::vector<DrevikNode>>& answers) {
    // The bounds check covers short input: with two answers, list(2) gives an empty holonode list
    // instead of reading past the end.
    const auto list = [&answers](std::size_t index) {
        return index < answers.size() ? answers[index] : std::vector<DrevikNode>{};
    };
    return DrevikNodePool(list(0), list(1), list(2));
}

const std::vector<DrevikNode>& DrevikNodePool::nodePool(NodeRole role) const {
    switch (role) {
        case NodeRole::pu1:
        case NodeRole::pu2:
        case NodeRole::slave:
            return pu_;
        case NodeRole::master:
            return master_;
        case NodeRole::holo:
            return holo_;
    }
    // Reached only by a value outside the enumerators. It is static because the returned reference
    // must outlive the call.
    static const std::vector<DrevikNode> none;
    return none;
}

std::vector<std::string> DrevikNodePool::countryList(NodeRole role) const {
    return distinctValues(nodePool(role), &DrevikNode::country);
}

std::vector<std::string> DrevikNodePool::continentList(NodeRole role) const {
    return distinctValues(nodePool(role), &DrevikNode::continent);
}

std::vector<DrevikNode> DrevikNodePool::allNodes() const {
    std::vector<DrevikNode> nodes;
    std::unordered_set<std::string> seen;
    for (const auto* list : {&pu_, &master_, &holo_}) {
        for (const DrevikNode& node : *list) {
            // With pu {a, b} and master {b, c} the result is a, b, c, where b is the pu entry.
            if (seen.insert(node.address).second) {
                nodes.push_back(node);
            }
        }
    }
    return nodes;
}

// Returns by value because the unknown node is made on the spot and lies in none of the lists.
DrevikNode DrevikNodePool::nodeByAddress(const std::string& address) const {
    for (const auto* list : {&pu_, &master_, &holo_}) {
        for (const DrevikNode& node : *list) {
            if (node.address == address) {
                return node;
            }
        }
    }
    return DrevikNode::unknown(address);
}

}  // namespace drevik::models
