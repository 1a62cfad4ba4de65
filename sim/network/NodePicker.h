#pragma once

#include <array>
#include <optional>
#include <random>
#include <span>
#include <string>

#include "sim/network/NodeNetwork.h"

namespace drevik::sim {

// The five positions of a route, in the order routes list them.
enum class Hop { pu1, pu2, ps1, ps2, pr };
inline constexpr std::array<Hop, 5> kPrivacyHops = {Hop::pu1, Hop::pu2, Hop::ps1, Hop::ps2,
                                                    Hop::pr};
// A tunnel route ends at the organisation's service, not at a holonode.
inline constexpr std::array<Hop, 4> kTunnelHops = {Hop::pu1, Hop::pu2, Hop::ps1, Hop::ps2};
const char* hopKey(Hop hop);
NodePool poolOfHop(Hop hop);

// The addresses chosen for a route's positions; an unfilled position is empty.
using HopAddresses = std::array<std::optional<std::string>, 5>;

// Picks distinct active nodes that satisfy a route constraint (the JSON object with one node
// constraint per position). Within one position an ip wins over a country, a country over a
// continent; countries and continents compare without regard to case.
class NodePicker {
public:
    explicit NodePicker(const NodeNetwork& network) : network_(network) {}

    // Nothing when no choice of distinct nodes satisfies every listed position.
    std::optional<HopAddresses> pick(const Json& routeConstraint, std::span<const Hop> hops,
                                     std::mt19937& random) const;

private:
    const NodeNetwork& network_;
};

}  // namespace drevik::sim
