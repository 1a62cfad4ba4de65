#pragma once

#include <string>
#include <vector>

namespace drevik::sim {

// The data sources a route may carry: this machine's own traffic, and each network interface
// that is up, as "network_interface_<name>".
class DataSources {
public:
    static constexpr const char* kLocalCapture = "local_traffic_capture";
    static constexpr const char* kInterfacePrefix = "network_interface_";

    static std::vector<std::string> list();
    static bool known(const std::string& source);
};

}  // namespace drevik::sim
