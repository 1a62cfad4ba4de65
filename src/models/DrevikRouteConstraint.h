#pragma once

#include <string>

#include "models/DrevikNodeConstraint.h"
#include "models/Json.h"
#include "models/NodeRole.h"

namespace drevik::models {

// The node constraints of the five positions of one route.
struct DrevikRouteConstraint {
    DrevikNodeConstraint pu1;
    DrevikNodeConstraint pu2;
    DrevikNodeConstraint ps1;
    DrevikNodeConstraint ps2;
    DrevikNodeConstraint pr;
    bool startOnBoot = false;

    // The five positions are required objects; "start_on_boot" is an optional flag.
    static DrevikRouteConstraint fromJson(const Json& json);
    // pu1, pu2, ps1, ps2, pr, and "start_on_boot" only when asked for: only the access route's
    // store request carries it.
    Json toJson(bool encodeStartOnBoot = false) const;

    // A copy through JSON, so the copy's startOnBoot is always false.
    DrevikRouteConstraint clone() const;
    // True when two positions ask for the same node address.
    bool hasDuplicatedNodes() const;

    const DrevikNodeConstraint& at(NodeRole role) const;
    DrevikNodeConstraint& at(NodeRole role);

    std::string toString() const;

    bool operator==(const DrevikRouteConstraint&) const = default;
};

}  // namespace drevik::models
