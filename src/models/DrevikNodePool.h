#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "models/DrevikNode.h"
#include "models/NodeRole.h"

namespace drevik::models {

// Which node list get_nodes_list is asked for.
enum class DrevikNodeCompat { pu, master, holonode };
constexpr std::string_view toString(DrevikNodeCompat compat) {
    switch (compat) {
        case DrevikNodeCompat::pu:
            return "pu";
        case DrevikNodeCompat::master:
            return "master";
        case DrevikNodeCompat::holonode:
            return "holonode";
    }
    return "pu";
}

// The three node lists the route editors choose from, and the choices per role derived from
// them: pu nodes fill pu1, pu2 and the slave; master-compatible nodes the master; holonodes the
// holonode.
class DrevikNodePool {
public:
    DrevikNodePool() = default;
    DrevikNodePool(std::vector<DrevikNode> pu, std::vector<DrevikNode> master,
                   std::vector<DrevikNode> holo);

    // From the answers for pu, master and holonode, in that order; a missing list is empty.
    static DrevikNodePool poolFromAnswers(const std::vector<std::vector<DrevikNode>>& answers);

    const std::vector<DrevikNode>& nodePool(NodeRole role) const;
    // Without repeats, in the order of first appearance.
    std::vector<std::string> countryList(NodeRole role) const;
    std::vector<std::string> continentList(NodeRole role) const;
    // pu, then master, then holonodes; a repeated address keeps its first place only.
    std::vector<DrevikNode> allNodes() const;
    // The first node with that address, or an unknown node carrying it.
    DrevikNode nodeByAddress(const std::string& address) const;

    const std::vector<DrevikNode>& puNodes() const { return pu_; }
    const std::vector<DrevikNode>& masterNodes() const { return master_; }
    const std::vector<DrevikNode>& holoNodes() const { return holo_; }

private:
    std::vector<DrevikNode> pu_;
    std::vector<DrevikNode> master_;
    std::vector<DrevikNode> holo_;
};

}  // namespace drevik::models
