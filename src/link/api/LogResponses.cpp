/*
 * Decodes the log answers and writes them back under the keys they were read from. Each factory
 * reads its typed field first and then moves the body into data_. The traffic log and the file
 * path are required, while the list of action logs may be missing.
 */
#include "link/api/LogResponses.h"

#include "link/api/JsonBuild.h"
#include "models/JsonFields.h"

namespace drevik::link {

using models::Json;
using models::JsonFields;
using models::JsonValue;

PGetTrafficLogsResponse PGetTrafficLogsResponse::fromJson(Json body) {
    PGetTrafficLogsResponse response;
    // The nested object is decoded by TrafficLog itself; this record only finds it under its key.
    response.trafficLogs = models::TrafficLog::fromJson(
        JsonFields(body, "PGetTrafficLogsResponse").requiredObject("trafficLogs"));
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetTrafficLogsResponse::toJson() const {
    return keyValue("trafficLogs", trafficLogs.toJson());
}

PGetActionLogResponse PGetActionLogResponse::fromJson(Json body) {
    PGetActionLogResponse response;
    // logs is a pointer to the JSON list, so decoding must finish before body is moved. Without a
    // list, actionLogs stays empty and toJson writes "actionLogs": [].
    if (const Json* logs = JsonFields(body, "PGetActionLogResponse").optionalArray("actionLogs")) {
        response.actionLogs =
            models::decodeList<models::ActionLog>(*logs, models::ActionLog::fromJson);
    }
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetActionLogResponse::toJson() const {
    return keyValue("actionLogs", toJsonList(actionLogs));
}

PGetActionLogFilePathResponse PGetActionLogFilePathResponse::fromJson(Json body) {
    PGetActionLogFilePathResponse response;
    response.actionLogFilePath =
        JsonFields(body, "PGetActionLogFilePathResponse").requiredString("actionLogFilePath");
    // Moved only once the path has been read out of body.
    response.data_ = JsonValue(std::move(body));
    return response;
}
Json PGetActionLogFilePathResponse::toJson() const {
    return keyValue("actionLogFilePath", actionLogFilePath);
}

}  // namespace drevik::link
