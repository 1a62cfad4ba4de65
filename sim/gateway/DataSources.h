#pragma once

#include <optional>
#include <string>
#include <vector>

namespace drevik::sim {

// The data sources a route may carry: this machine's own traffic, and each network interface
// that is up, as "network_interface_<name>"; or a fixed list the service was started with, so
// what a client shows does not depend on the machine.
class DataSources {
public:
    using Fixed = std::optional<std::vector<std::string>>;

    static constexpr const char* kLocalCapture = "local_traffic_capture";
    static constexpr const char* kInterfacePrefix = "network_interface_";

    static std::vector<std::string> list(const Fixed& fixed);
    static bool known(const std::string& source, const Fixed& fixed);
};

}  // namespace drevik::sim
