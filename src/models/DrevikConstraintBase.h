#pragma once

#include <optional>
#include <string>

#include "models/DrevikRoute.h"
#include "models/DrevikRouteConstraint.h"
#include "models/Json.h"

namespace drevik::models {

class JsonFields;

// What the stored records of the platform and services modes have in common: node constraints,
// the last route started for the record, and the route's settings.
class DrevikConstraintBase {
public:
    virtual ~DrevikConstraintBase() = default;

    std::optional<DrevikRouteConstraint> drevikRouteConstraint;
    std::optional<DrevikRoute> route;
    // One of the editor's periods ("Off", "5m", … "1d"); stored and shown, never interpreted.
    std::string refreshPeriod = "Off";
    bool startOnBoot = false;
    std::string dataSource;
    std::string dataSourceFilter;

    // With encodeRoute on, the record as stored; off, as a start request carries it: an empty
    // "Route", "refreshPeriod" "Off" and "startOnBoot" false whatever the fields hold.
    virtual Json toJson(bool encodeRoute = false) const = 0;
    // The JSON object as map text, for logs.
    virtual std::string toString() const;

    bool operator==(const DrevikConstraintBase&) const = default;

protected:
    DrevikConstraintBase() = default;
    DrevikConstraintBase(const DrevikConstraintBase&) = default;
    DrevikConstraintBase(DrevikConstraintBase&&) = default;
    DrevikConstraintBase& operator=(const DrevikConstraintBase&) = default;
    DrevikConstraintBase& operator=(DrevikConstraintBase&&) = default;

    // drevikRouteConstraint, dataSource, dataSourceFilter, Route, refreshPeriod, startOnBoot.
    Json toJsonBase(bool encodeRoute) const;
    // Everything but the route: an absent route constraint becomes five automatic positions.
    void readBase(const JsonFields& fields);
};

}  // namespace drevik::models
