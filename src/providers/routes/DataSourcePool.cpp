/*
 * Converts data source names between the service's form and the display form, and orders them for
 * display. The kind in brackets is derived from the interface name alone, and the sort then finds
 * that kind again by searching the display text. The kind names returned by the classifier and
 * those in the priority table must therefore stay spelled alike, or an interface drops to the last
 * rank.
 */
#include "providers/routes/DataSourcePool.h"

#include <algorithm>
#include <array>

#include "link/RPCClient.h"

namespace drevik::providers {

namespace dataSources {

namespace {

bool startsWithAny(std::string_view name, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [name](std::string_view prefix) { return name.starts_with(prefix); });
}

}  // namespace

std::string interfaceTypeByName(std::string_view name) {
    if (name == "lo") {
        return "Loopback";
    }
    // The first matching test decides, so the order of these blocks matters. The search inside the
    // name also catches one such as "mybridge0", which no prefix here matches.
    if (startsWithAny(name, {"br", "bridge", "virbr"}) ||
        name.find("bridge") != std::string_view::npos) {
        return "Bridge";
    }
    if (startsWithAny(name, {"wl", "wlan", "wifi", "ath", "ra"})) {
        return "WiFi";
    }
    if (startsWithAny(name, {"eth", "en", "em", "eno", "enp", "ens", "enx"})) {
        return "Ethernet";
    }
    // Prefixes match only at the start, so "veth0" is not taken by the "eth" test above and ends
    // up here.
    if (startsWithAny(name, {"tun", "tap", "veth", "docker", "vbox", "vmnet"})) {
        return "Virtual";
    }
    return "Unknown";
}

int interfacePriority(std::string_view display) {
    static constexpr std::array<std::string_view, 5> kinds = {"Ethernet", "WiFi", "Bridge",
                                                              "Virtual", "Loopback"};
    // The position in the table is the priority: "wlan0 (WiFi)" matches index 1 and gives 2.
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (display.find(kinds[i]) != std::string_view::npos) {
            return static_cast<int>(i) + 1;
        }
    }
    return 6;
}

std::string toDisplay(std::string_view stored) {
    if (!stored.starts_with(kInterfacePrefix)) {
        return std::string(stored);
    }
    const std::string_view name = stored.substr(kInterfacePrefix.size());
    return std::string(name) + " (" + interfaceTypeByName(name) + ")";
}

std::string toStored(std::string_view display) {
    if (display.empty() || display == kLocalCapture) {
        return std::string(kLocalCapture);
    }
    // Without " (" the search gives npos and the whole text is kept as the name.
    const std::string_view name = display.substr(0, display.find(" ("));
    // A name already in stored form passes through, so the prefix is not added twice.
    if (name.starts_with(kInterfacePrefix)) {
        return std::string(name);
    }
    return std::string(kInterfacePrefix) + std::string(name);
}

std::vector<std::string> displayPool(const std::vector<std::string>& stored) {
    std::vector<std::string> pool;
    pool.reserve(stored.size());
    for (const std::string& source : stored) {
        pool.push_back(toDisplay(source));
    }
    // Rank 0 puts the local capture ahead of Ethernet, which starts at 1.
    const auto rank = [](const std::string& display) {
        return display == kLocalCapture ? 0 : interfacePriority(display);
    };
    std::stable_sort(pool.begin(), pool.end(), [&rank](const std::string& a, const std::string& b) {
        return rank(a) < rank(b);
    });
    return pool;
}

}  // namespace dataSources

QCoro::Task<std::vector<std::string>> loadDataSourcePool(link::RPCClient& rpc) {
    // The client is held by reference across the wait, so it must outlive the task.
    co_return dataSources::displayPool(co_await rpc.getDataSources());
}

}  // namespace drevik::providers
