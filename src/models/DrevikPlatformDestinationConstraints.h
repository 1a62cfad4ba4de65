#pragma once

#include <string>

#include "models/Json.h"
#include "models/JsonValue.h"

namespace drevik::models {

// One destination rule of a platform route as the service parsed it from the user's text. The
// three parts are the service's own objects: kept, sent back unchanged, never looked into.
struct DrevikPlatformDestinationConstraints {
    JsonValue protocols;  // null when absent
    JsonValue addresses;
    JsonValue ports;

    // Each part is an optional object.
    static DrevikPlatformDestinationConstraints fromJson(const Json& json);
    // protocols, addresses, ports; null for an absent one.
    Json toJson() const;
    std::string toString() const;

    bool operator==(const DrevikPlatformDestinationConstraints&) const = default;
};

}  // namespace drevik::models
