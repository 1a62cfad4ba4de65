#pragma once

#include <optional>
#include <string>

#include "models/ClientLaunch.h"
#include "models/DrevikURI.h"
#include "models/Json.h"
#include "models/JsonValue.h"

namespace drevik::models {

// One service of the user's organisation that the user may reach. Never written field by field:
// wherever the service is sent back, it goes as the record the service sent.
struct DrevikTenantAccess {
    std::string id;  // "_id"
    std::string nickname;
    std::string publicIP;
    DrevikURI localURI;
    std::string tenantName;  // tenant.name
    bool active = false;     // status.active
    std::string localIP;
    std::optional<ClientLaunch> clientLaunch;
    JsonValue rawData;

    static DrevikTenantAccess fromJson(const Json& json);
    // The record as received.
    Json toJson() const;
    std::string toString() const;

    bool operator==(const DrevikTenantAccess&) const = default;
};

}  // namespace drevik::models
