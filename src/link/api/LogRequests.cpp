/*
 * Writes the bodies of the two log requests that carry parameters.
 */
#include "link/api/LogRequests.h"

#include <nlohmann/json.hpp>

namespace drevik::link {

using models::Json;

Json PGetTrafficLogsRequest::toJson() const {
    Json json = Json::object();
    // Both bounds go out as JSON integers, unchanged and without a check that start precedes end.
    json["timestampStart"] = start;
    json["timestampEnd"] = end;
    return json;
}

Json PSetActionLogFilePathRequest::toJson() const {
    Json json = Json::object();
    json["actionLogFilePath"] = path;
    return json;
}

}  // namespace drevik::link
