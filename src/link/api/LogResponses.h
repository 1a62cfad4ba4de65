/*
 * Holds the typed answers of the log procedures. The four declared through DREVIK_NOTHING_RESPONSE
 * add no fields here, while the other three each keep one decoded value. fromJson builds such a
 * record from the body of an answer, and toJson gives the record back as JSON.
 */
#pragma once

// Answers about the traffic and action logs.

#include <string>
#include <vector>

#include "link/api/IProcedureResponse.h"
#include "models/ActionLog.h"
#include "models/TrafficLog.h"

namespace drevik::link {

DREVIK_NOTHING_RESPONSE(PSetActionLogFilePathResponse);
DREVIK_NOTHING_RESPONSE(PEnableTrafficLogResponse);
DREVIK_NOTHING_RESPONSE(PDisableTrafficLogResponse);
DREVIK_NOTHING_RESPONSE(PSetTrafficLogsFolderResponse);

// "trafficLogs", required.
struct PGetTrafficLogsResponse final : IProcedureResponse {
    models::TrafficLog trafficLogs;
    // Takes the body by value, so a caller that is done with it can move it in.
    static PGetTrafficLogsResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// "actionLogs"; absent gives an empty list.
struct PGetActionLogResponse final : IProcedureResponse {
    std::vector<models::ActionLog> actionLogs;
    static PGetActionLogResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// "actionLogFilePath", required.
struct PGetActionLogFilePathResponse final : IProcedureResponse {
    std::string actionLogFilePath;
    static PGetActionLogFilePathResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

}  // namespace drevik::link
