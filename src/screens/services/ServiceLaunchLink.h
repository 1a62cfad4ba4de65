#pragma once

#include <QString>

#include <optional>

#include "models/DrevikTenantAccess.h"

namespace drevik::screens {

// What "Open" hands the desktop for a service: its native address when the service asks to be
// opened by the system ("os") and names one, with the local address to open instead when no
// handler takes it; otherwise the local address alone. Both are opened only with a scheme of
// runtime::LinkSchemes::services().
struct ServiceLaunchLink {
    QString url;
    std::optional<QString> fallback;

    static ServiceLaunchLink of(const models::DrevikTenantAccess& service);

    bool operator==(const ServiceLaunchLink&) const = default;
};

}  // namespace drevik::screens
