/*
 * Turns a service's launch settings into the address to open first and an optional second one.
 */
#include "runtime/ServiceLink.h"

namespace drevik::runtime {

ServiceLink fetchClientLaunch(std::string_view localAddress,
                              const std::optional<std::string>& method,
                              const std::optional<std::string>& nativeUri) {
    const QString local = QString::fromUtf8(localAddress.data(), qsizetype(localAddress.size()));
    // An absent method compares unequal to "os", so it takes the local address too.
    if (method == "os" && nativeUri && !nativeUri->empty()) {
        return {QString::fromStdString(*nativeUri), local};
    }
    return {local, std::nullopt};
}

}  // namespace drevik::runtime
