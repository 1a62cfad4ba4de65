#pragma once

#include <optional>
#include <string>
#include <vector>

#include "models/DrevikConstraintBase.h"
#include "models/DrevikPlatformDestinationConstraints.h"

namespace drevik::models {

// One rule of the platform mode: its number, name and destination rules on top of the route
// settings.
class DrevikPlatformRouteConstraint final : public DrevikConstraintBase {
public:
    int id = 1;  // "Id"; also the rule's key in the table of rules
    std::optional<std::string> filterName;
    std::vector<DrevikPlatformDestinationConstraints> destinationFilters;

    // "destinationFilters" is required; "Id" defaults to 1. The stored route is read only with
    // decodeRoute on (the list of stored rules); rules a controller builds leave it off.
    static DrevikPlatformRouteConstraint fromJson(const Json& json, bool decodeRoute = false);
    // The base, then Id, filterName, destinationFilters.
    Json toJson(bool encodeRoute = false) const override;

    bool operator==(const DrevikPlatformRouteConstraint&) const = default;
};

}  // namespace drevik::models
