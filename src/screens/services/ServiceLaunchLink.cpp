/*
 * Picks the address that opens a service. An empty native address counts as none, so the local
 * address is then used, without a fallback.
 */
#include "screens/services/ServiceLaunchLink.h"

namespace drevik::screens {

ServiceLaunchLink ServiceLaunchLink::of(const models::DrevikTenantAccess& service) {
    const QString local = QString::fromStdString(service.localURI.toString());
    if (service.clientLaunch && service.clientLaunch->method == "os" &&
        service.clientLaunch->nativeUri && !service.clientLaunch->nativeUri->empty()) {
        return {QString::fromStdString(*service.clientLaunch->nativeUri), local};
    }
    return {local, std::nullopt};
}

}  // namespace drevik::screens
