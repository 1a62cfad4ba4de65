/*
 * Each factory passes its record name and the single JSON key it reads to the PFlagResponse
 * constructor, which does the decoding and keeps the body.
 */
#include "link/api/BrellocResponses.h"

#include <nlohmann/json.hpp>

namespace drevik::link {

using models::Json;

PStartBrellocModeResponse PStartBrellocModeResponse::fromJson(Json body) {
    return PStartBrellocModeResponse(std::move(body), "PStartBrellocModeResponse", "startResponse");
}

PStartBrellocWithDataSourcesResponse PStartBrellocWithDataSourcesResponse::fromJson(Json body) {
    return PStartBrellocWithDataSourcesResponse(
        std::move(body), "PStartBrellocWithDataSourcesResponse", "startResponse");
}

// The stop answer carries its flag under a key of its own, whereas both start answers share
// "startResponse".
PStopBrellocModeResponse PStopBrellocModeResponse::fromJson(Json body) {
    return PStopBrellocModeResponse(std::move(body), "PStopBrellocModeResponse",
                                    "brellocStopResponse");
}

}  // namespace drevik::link
