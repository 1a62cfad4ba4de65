#pragma once

#include <string>

#include "sim/SimReply.h"

namespace drevik::sim {

// Checks that a value is a route constraint as the client writes it: an object whose five
// positions are node constraints (objects with optional text "country", "ip", "continent").
// Throws BadRequest naming `where` and the fault.
class RouteConstraintShape {
public:
    static void check(const Json& value, const std::string& where);
    // The constraint with only its five positions, absent ones automatic.
    static Json positions(const Json& value);
};

}  // namespace drevik::sim
