// The data sources' display forms, their stored forms and the order the user sees them in.
#include <gtest/gtest.h>

#include "providers/routes/DataSourcePool.h"

namespace ds = drevik::providers::dataSources;

namespace {

// Only the name is looked at, so the kind is a guess from text: "random0" counts as WiFi. "lo"
// must match whole, since "lo0" is Unknown, and "veth12ab" is Virtual although it contains "eth".
TEST(DataSourcePool, NamesTheInterfaceKindByTheFirstRuleThatMatches) {
    const std::pair<const char*, const char*> cases[] = {
        {"lo", "Loopback"},     {"lo0", "Unknown"},      {"br-lan", "Bridge"},
        {"virbr0", "Bridge"},   {"mybridge1", "Bridge"}, {"wlan0", "WiFi"},
        {"wlp3s0", "WiFi"},     {"ath9k", "WiFi"},       {"random0", "WiFi"},
        {"eth0", "Ethernet"},   {"enp0s3", "Ethernet"},  {"em1", "Ethernet"},
        {"docker0", "Virtual"}, {"tun0", "Virtual"},     {"veth12ab", "Virtual"},
        {"xyz", "Unknown"},     {"", "Unknown"},
    };
    for (const auto& [name, kind] : cases) {
        EXPECT_EQ(ds::interfaceTypeByName(name), kind) << name;
    }
}

// The kind in brackets is worked out from the name and is not part of the stored form, so going
// back has to drop it. The local capture has the same text in both forms.
TEST(DataSourcePool, DisplayAndStoredFormsRoundTrip) {
    struct Case {
        const char* stored;
        const char* display;
    };
    const Case cases[] = {
        {"network_interface_eth0", "eth0 (Ethernet)"},
        {"network_interface_wlan0", "wlan0 (WiFi)"},
        {"network_interface_lo", "lo (Loopback)"},
        {"network_interface_xyz", "xyz (Unknown)"},
        {"local_traffic_capture", "local_traffic_capture"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ds::toDisplay(c.stored), c.display) << c.stored;
        EXPECT_EQ(ds::toStored(c.display), c.stored) << c.display;
    }
    // Texts that are not display forms still find their stored form.
    EXPECT_EQ(ds::toStored(""), "local_traffic_capture");
    // A prefix that is already there is not added twice, and the kind is still cut off.
    EXPECT_EQ(ds::toStored("network_interface_eth1 (Ethernet)"), "network_interface_eth1");
    EXPECT_EQ(ds::toStored("eth2"), "network_interface_eth2");
}

TEST(DataSourcePool, ShowsTheLocalCaptureFirstThenInterfacesByKind) {
    // Kinds are ranked and not sorted by their names: Ethernet comes before WiFi, and WiFi before
    // Virtual.
    EXPECT_EQ(ds::displayPool({"network_interface_wlan0", "local_traffic_capture",
                               "network_interface_eth0", "network_interface_docker0"}),
              (std::vector<std::string>{"local_traffic_capture", "eth0 (Ethernet)", "wlan0 (WiFi)",
                                        "docker0 (Virtual)"}));
    // Within one kind the given order stays, so eth1 remains ahead of eth0.
    EXPECT_EQ(
        ds::displayPool({"network_interface_lo", "network_interface_qq0", "network_interface_br0",
                         "network_interface_eth1", "network_interface_eth0",
                         "local_traffic_capture"}),
        (std::vector<std::string>{"local_traffic_capture", "eth1 (Ethernet)", "eth0 (Ethernet)",
                                  "br0 (Bridge)", "lo (Loopback)", "qq0 (Unknown)"}));
    // The local capture is listed only when it was passed in; it is not added to an empty pool.
    EXPECT_TRUE(ds::displayPool({}).empty());
}

}  // namespace
