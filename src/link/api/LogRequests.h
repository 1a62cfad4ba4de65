/*
 * Defines the requests for reading the action and traffic logs and for reading or setting the
 * action log's path. Each type carries its procedure as kName and its answer record as Answer, so
 * code given only the request type can find both at compile time. Requests without parameters
 * inherit their empty body from PEmptyRequest; the others write their own.
 */
#pragma once

// The traffic and action logs.

#include <cstdint>
#include <string>

#include "link/api/IProcedureRequest.h"
#include "link/api/LogResponses.h"

namespace drevik::link {

struct PGetActionLogRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_action_log;
    using Answer = PGetActionLogResponse;
    // kName is static, so it can be passed to the base before this object's own part is
    // constructed.
    PGetActionLogRequest() : PEmptyRequest(kName) {}
};
struct PGetActionLogFilePathRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_action_log_file_path;
    using Answer = PGetActionLogFilePathResponse;
    PGetActionLogFilePathRequest() : PEmptyRequest(kName) {}
};

// "timestampStart", "timestampEnd": milliseconds since 1970-01-01 UTC.
struct PGetTrafficLogsRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_traffic_logs;
    using Answer = PGetTrafficLogsResponse;
    std::int64_t start;
    std::int64_t end;
    // In the initialisers the outer name is the member and the inner one the parameter.
    PGetTrafficLogsRequest(std::int64_t start, std::int64_t end) : start(start), end(end) {}
    // Returning kName keeps the runtime name equal to the compile-time one.
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "actionLogFilePath".
struct PSetActionLogFilePathRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::set_action_log_file_path;
    using Answer = PSetActionLogFilePathResponse;
    std::string path;
    explicit PSetActionLogFilePathRequest(std::string path) : path(std::move(path)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

}  // namespace drevik::link
