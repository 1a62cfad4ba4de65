#pragma once

#include <string>

#include "models/Json.h"
#include "models/Uri.h"

namespace drevik::models {

// The address at which a service of the organisation is reached through its route.
struct DrevikURI {
    Uri uri;
    std::string strUrl;

    // From a service record: the first item of "localURIs" when the record has that list,
    // otherwise "localIP" parsed as a URI. "localIP" is required either way.
    static DrevikURI fromServiceRecord(const Json& record);

    std::string toString() const { return uri.toString(); }

    bool operator==(const DrevikURI&) const = default;
};

}  // namespace drevik::models
