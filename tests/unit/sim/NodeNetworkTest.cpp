/*
 * Tests the simulated node network and the picker that chooses nodes from it for the positions of
 * a route. The network is built without input and must come out the same each time. The picker
 * takes a Json constraint per position, the list of positions to fill and a random generator. It
 * returns one address slot per position, or nothing when the constraints cannot be met.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "sim/network/NodeNetwork.h"
#include "sim/network/NodePicker.h"

namespace drevik::sim {
namespace {

bool documentationAddress(const std::string& address) {
    for (const char* range : {"192.0.2.", "198.51.100.", "203.0.113."}) {
        if (address.rfind(range, 0) == 0) {
            return true;
        }
    }
    return false;
}

TEST(NodeNetwork, SpansTheInhabitedContinentsWithEveryRoleAndStaysTheSameEveryStart) {
    const NodeNetwork network;
    std::set<std::string> addresses;
    std::set<std::string> countries;
    std::map<std::string, std::set<int>> activeRoles;
    int inactive = 0;
    int overlapping = 0;
    for (const SimNode& node : network.nodes()) {
        EXPECT_TRUE(documentationAddress(node.address)) << node.address;
        addresses.insert(node.address);
        countries.insert(node.country);
        inactive += node.active ? 0 : 1;
        // The role flags add up as numbers, so a sum above 1 is a node that serves in several
        // pools.
        overlapping += (node.pu + node.master + node.holo) > 1 ? 1 : 0;
        EXPECT_GE(node.lat, -90);
        EXPECT_LE(node.lat, 90);
        // Only active nodes count towards the roles, so the check below proves that each continent
        // has a usable node for each pool, not merely a listed one.
        if (node.active) {
            for (const NodePool pool : {NodePool::pu, NodePool::master, NodePool::holo}) {
                if (network.inPool(node, pool)) {
                    activeRoles[node.continent].insert(static_cast<int>(pool));
                }
            }
        }
    }
    EXPECT_GE(network.nodes().size(), 100u);
    EXPECT_EQ(addresses.size(), network.nodes().size()) << "addresses are unique";
    EXPECT_GE(countries.size(), 30u);
    EXPECT_GT(inactive, 0);
    EXPECT_GT(overlapping, 0);
    EXPECT_EQ(activeRoles.size(), 6u);
    for (const auto& [continent, roles] : activeRoles) {
        EXPECT_EQ(roles.size(), 3u) << continent;
    }

    // Built independently of the first, so any randomness or changing order in the construction
    // shows up as a difference.
    const NodeNetwork again;
    ASSERT_EQ(again.nodes().size(), network.nodes().size());
    for (std::size_t i = 0; i < network.nodes().size(); ++i) {
        EXPECT_EQ(again.nodes()[i].toJson(), network.nodes()[i].toJson());
    }
}

// A constraint with all wishes null leaves the choice of node to the picker.
Json automatic() {
    return Json{{"country", nullptr}, {"ip", nullptr}, {"continent", nullptr}};
}

TEST(NodePicker, FillsEveryPositionWithADistinctActiveNodeOfItsPoolThatFitsItsConstraint) {
    const NodeNetwork network;
    const NodePicker picker(network);
    // The fixed seed gives each test run the same starting state, so a failure can be repeated.
    std::mt19937 random(7);
    for (const std::string continent :
         {"Europe", "Asia", "North America", "South America", "Africa", "Oceania"}) {
        SCOPED_TRACE(continent);
        Json constraint = {{"pu1", automatic()},
                           {"pu2", automatic()},
                           {"ps1", automatic()},
                           {"ps2", automatic()},
                           {"pr", automatic()}};
        // Three positions are tied to the continent while pu2 and ps2 stay free, so constrained
        // and free choices have to work together in one pick.
        for (const char* hop : {"pu1", "ps1", "pr"}) {
            constraint[hop]["continent"] = continent;
        }
        for (int round = 0; round < 20; ++round) {
            const auto picked = picker.pick(constraint, kPrivacyHops, random);
            ASSERT_TRUE(picked);
            std::set<std::string> distinct;
            for (const Hop hop : kPrivacyHops) {
                // The result is indexed by the value of the hop, and each slot is an optional that
                // must be checked before it is read.
                const auto& address = (*picked)[static_cast<std::size_t>(hop)];
                ASSERT_TRUE(address);
                distinct.insert(*address);
                const SimNode* node = network.byAddress(*address);
                ASSERT_NE(node, nullptr);
                EXPECT_TRUE(node->active);
                EXPECT_TRUE(network.inPool(*node, poolOfHop(hop)));
                if (hop == Hop::pu1 || hop == Hop::ps1 || hop == Hop::pr) {
                    EXPECT_EQ(node->continent, continent);
                }
            }
            // The set drops repeats, so five entries mean that no node serves two positions.
            EXPECT_EQ(distinct.size(), 5u);
        }
    }
}

TEST(NodePicker, AnIpWinsOverACountryAndImpossibleChoicesGiveNothing) {
    const NodeNetwork network;
    const NodePicker picker(network);
    std::mt19937 random(3);
    const SimNode* pu = nullptr;
    for (const SimNode& node : network.nodes()) {
        // A node outside Japan is needed: only then do the country and the IP contradict each
        // other below, and the result shows which one decides.
        if (node.active && node.pu && node.country != "Japan") {
            pu = &node;
            break;
        }
    }
    ASSERT_NE(pu, nullptr);
    // Positions the constraint does not mention are free, so naming pu1 alone is enough for a full
    // pick.
    Json constraint = {
        {"pu1", {{"country", "Japan"}, {"ip", pu->address}, {"continent", nullptr}}}};
    const auto picked = picker.pick(constraint, kPrivacyHops, random);
    ASSERT_TRUE(picked);
    EXPECT_EQ((*picked)[0], pu->address);

    // pu1 still demands this address, so the picker has to give up the whole pick instead of
    // returning a partial one.
    constraint["ps2"] = {{"ip", pu->address}};
    EXPECT_FALSE(picker.pick(constraint, kPrivacyHops, random)) << "one node in two positions";
    EXPECT_FALSE(picker.pick({{"pr", {{"country", "Atlantis"}}}}, kPrivacyHops, random));

    const auto tunnel = picker.pick(Json::object(), kTunnelHops, random);
    ASSERT_TRUE(tunnel);
    // The slot for pr exists even though it was not asked for; it just stays empty.
    EXPECT_FALSE((*tunnel)[static_cast<std::size_t>(Hop::pr)]) << "a tunnel has no holonode";
}

}  // namespace
}  // namespace drevik::sim
