#pragma once

#include <string>

#include "models/DrevikEntity.h"
#include "models/Json.h"

namespace drevik::models {

// The device signed in with a device token, and the organisation it belongs to.
struct DrevikDeviceInfo : DrevikEntity {
    std::string tenant;

    // "_id", "name" and "tenant" are required.
    static DrevikDeviceInfo fromJson(const Json& json);
    // _id, name, tenant.
    Json toJson() const;
    std::string toString() const;

    bool operator==(const DrevikDeviceInfo&) const = default;
};

}  // namespace drevik::models
