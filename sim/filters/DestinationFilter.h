#pragma once

#include <string>

#include "sim/SimReply.h"

namespace drevik::sim {

// A fault in a destination rule's text, in words for the user.
class FilterSyntaxError : public std::runtime_error {
public:
    explicit FilterSyntaxError(const std::string& message) : std::runtime_error(message) {}
};

// The destination rules of the platform mode: one line "protocols;addresses;ports" each, parsed
// into the service's objects and written back as normalised text.
//
//   protocols  {"protocol": "tcp" | "udp" | "icmp" | "any"}
//   addresses  {"any": bool, "entries": [{"exclude": bool, "from": "ip", "to": "ip"}, ...]}
//   ports      {"any": bool, "entries": [{"exclude": bool, "from": n, "to": n}, ...]}
//
// "any" or "*" stands for every value; "!" excludes an entry; "a-b" is a range; entries are
// separated by commas. Writing gives lower-case protocols, "any" for "*", addresses in their
// canonical form, a single value instead of a range whose ends are equal, and no blanks, so
// parsing what was written gives the same objects.
class DestinationFilter {
public:
    // Throws FilterSyntaxError naming what is wrong.
    static Json parse(const std::string& line);
    // Throws FilterSyntaxError for an object that is no destination rule.
    static std::string serialise(const Json& rule);
};

}  // namespace drevik::sim
