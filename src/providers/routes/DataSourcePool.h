#pragma once

#include <QCoro/QCoroTask>
#include <string>
#include <string_view>
#include <vector>

namespace drevik::link {
class RPCClient;
}

namespace drevik::providers {

// The data sources a route may carry, as the service names them ("local_traffic_capture",
// "network_interface_eth0") and as the user sees them ("local_traffic_capture", "eth0 (Ethernet)").
// The interface kinds are technical names kept in one language: the stored form is read back from
// the display form and the order is decided on them.
namespace dataSources {

inline constexpr std::string_view kLocalCapture = "local_traffic_capture";
inline constexpr std::string_view kInterfacePrefix = "network_interface_";

// "Loopback", "Bridge", "WiFi", "Ethernet", "Virtual" or "Unknown", by the interface's name.
std::string interfaceTypeByName(std::string_view name);
// 1 (Ethernet) to 5 (Loopback), 6 for anything else, by the kind a display text names.
int interfacePriority(std::string_view display);
// network_interface_eth0 gives "eth0 (Ethernet)"; other texts are shown unchanged.
std::string toDisplay(std::string_view stored);
// The reverse: "eth0 (Ethernet)" gives network_interface_eth0; "" gives local_traffic_capture.
std::string toStored(std::string_view display);
// The service's list in display form: the local capture first, then by interface priority; the
// service's order is kept among equals.
std::vector<std::string> displayPool(const std::vector<std::string>& stored);

}  // namespace dataSources

// The service's data sources in display form and order. Failures of the request pass on.
QCoro::Task<std::vector<std::string>> loadDataSourcePool(link::RPCClient& rpc);

}  // namespace drevik::providers
