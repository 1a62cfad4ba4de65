/*
 * Checks route constraints from requests and reduces them to a fixed form. check() throws at the
 * first fault and changes nothing; positions() does not throw on a malformed value but falls back
 * to null, so callers that want faults reported run check() first.
 */
#include "sim/routes/RouteConstraintShape.h"

#include "sim/RequestBody.h"
#include "sim/network/NodePicker.h"

namespace drevik::sim {

void RouteConstraintShape::check(const Json& value, const std::string& where) {
    if (!value.is_object()) {
        throw BadRequest(where + " must be a route constraint object");
    }
    for (const Hop hop : kPrivacyHops) {
        const auto position = value.find(hopKey(hop));
        if (position == value.end() || position->is_null()) {
            continue;
        }
        if (!position->is_object()) {
            throw BadRequest(where + "." + hopKey(hop) + " must be a node constraint object");
        }
        // Just the JSON type is checked, not whether a country or address exists. Keys other than
        // these three are let through.
        for (const char* key : {"country", "ip", "continent"}) {
            const auto field = position->find(key);
            if (field != position->end() && !field->is_null() && !field->is_string()) {
                throw BadRequest(where + "." + hopKey(hop) + "." + key + " must be text or null");
            }
        }
    }
    const auto onBoot = value.find("start_on_boot");
    if (onBoot != value.end() && !onBoot->is_null() && !onBoot->is_boolean()) {
        throw BadRequest(where + ".start_on_boot must be true or false");
    }
}

// The result has an entry for each privacy hop with all three keys, whatever the input. For
// example {"country": "DE", "city": "X"} becomes country "DE" with ip and continent null. Other
// top-level fields, start_on_boot included, are dropped.
Json RouteConstraintShape::positions(const Json& value) {
    Json result = Json::object();
    for (const Hop hop : kPrivacyHops) {
        Json position = Json::object();
        position["country"] = nullptr;
        position["ip"] = nullptr;
        position["continent"] = nullptr;
        if (value.is_object()) {
            const auto found = value.find(hopKey(hop));
            if (found != value.end() && found->is_object()) {
                for (const char* key : {"country", "ip", "continent"}) {
                    const auto field = found->find(key);
                    if (field != found->end() && field->is_string()) {
                        position[key] = *field;
                    }
                }
            }
        }
        result[hopKey(hop)] = position;
    }
    return result;
}

}  // namespace drevik::sim
