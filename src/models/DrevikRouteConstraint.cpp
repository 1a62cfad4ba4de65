/*
 * Reads and writes the node constraints of a route's five positions, compares their addresses and
 * finds them by role. Each position's JSON is left to DrevikNodeConstraint. The const at holds the
 * role mapping, and the other overload borrows it.
 */
#include "models/DrevikRouteConstraint.h"

#include <set>
#include <utility>

#include "models/JsonFields.h"
#include "models/JsonText.h"

namespace drevik::models {

DrevikRouteConstraint DrevikRouteConstraint::fromJson(const Json& json) {
    const JsonFields fields(json, "DrevikRouteConstraint");
    DrevikRouteConstraint constraint;
    constraint.pu1 = DrevikNodeConstraint::fromJson(fields.requiredObject("pu1"));
    constraint.pu2 = DrevikNodeConstraint::fromJson(fields.requiredObject("pu2"));
    constraint.ps1 = DrevikNodeConstraint::fromJson(fields.requiredObject("ps1"));
    constraint.ps2 = DrevikNodeConstraint::fromJson(fields.requiredObject("ps2"));
    constraint.pr = DrevikNodeConstraint::fromJson(fields.requiredObject("pr"));
    constraint.startOnBoot = fields.boolOr("start_on_boot", false);
    return constraint;
}

Json DrevikRouteConstraint::toJson(bool encodeStartOnBoot) const {
    Json json = Json::object();
    json["pu1"] = pu1.toJson();
    json["pu2"] = pu2.toJson();
    json["ps1"] = ps1.toJson();
    json["ps2"] = ps2.toJson();
    json["pr"] = pr.toJson();
    if (encodeStartOnBoot) {
        json["start_on_boot"] = startOnBoot;
    }
    return json;
}

DrevikRouteConstraint DrevikRouteConstraint::clone() const {
    // toJson leaves "start_on_boot" out by default, so boolOr supplies false; a plain copy would
    // carry the flag along.
    return fromJson(toJson());
}

bool DrevikRouteConstraint::hasDuplicatedNodes() const {
    std::set<std::string> seen;
    // Only fixed addresses count, so positions without an ip never clash, even with the same
    // country. If pu1 and pr both ask for address a, the insert for pr reports false and the
    // answer is true.
    for (const DrevikNodeConstraint* position : {&pu1, &pu2, &ps1, &ps2, &pr}) {
        if (position->ip && !seen.insert(*position->ip).second) {
            return true;
        }
    }
    return false;
}

// The slave is ps2 and the master ps1. addressAt for DrevikRoute uses the same mapping, and the
// two must stay in step, or a role would name different positions in a constraint and in its
// route.
const DrevikNodeConstraint& DrevikRouteConstraint::at(NodeRole role) const {
    switch (role) {
        case NodeRole::pu1:
            return pu1;
        case NodeRole::pu2:
            return pu2;
        case NodeRole::slave:
            return ps2;
        case NodeRole::master:
            return ps1;
        case NodeRole::holo:
            return pr;
    }
    return pu1;
}

DrevikNodeConstraint& DrevikRouteConstraint::at(NodeRole role) {
    // as_const selects the const overload; without it the method would call itself endlessly.
    return const_cast<DrevikNodeConstraint&>(std::as_const(*this).at(role));
}

std::string DrevikRouteConstraint::toString() const {
    return mapText(toJson(true));
}

}  // namespace drevik::models
