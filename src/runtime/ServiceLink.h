#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace drevik::runtime {

// The address that opens one of the organisation's services, and where to go when nothing on this
// machine handles it.
struct ServiceLink {
    QString url;
    std::optional<QString> fallbackUrl;

    bool operator==(const ServiceLink&) const = default;
};

// A service that asks to be opened by the operating system ("os") through a native address gets
// that address, with its local address as the fallback; every other service gets its local
// address alone. The arguments are the service's local address as text and its client-launch
// method and native address.
ServiceLink fetchClientLaunch(std::string_view localAddress,
                              const std::optional<std::string>& method,
                              const std::optional<std::string>& nativeUri);

}  // namespace drevik::runtime
