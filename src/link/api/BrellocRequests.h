/*
 * Defines the requests that start and stop the gateway mode, each tied to its procedure and answer
 * record. Stopping needs no fields, while starting sends a count and a list of data sources.
 */
#pragma once

// Starting and stopping the gateway mode.

#include <string>
#include <vector>

#include "link/api/BrellocResponses.h"
#include "link/api/IProcedureRequest.h"

namespace drevik::link {

struct PStopBrellocModeRequest final : PEmptyRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_brelloc_mode_stop;
    using Answer = PStopBrellocModeResponse;
    PStopBrellocModeRequest() : PEmptyRequest(kName) {}
};

// "dataSourceCount" and "datasources" (with a small s).
struct PStartBrellocWithDataSourcesRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName =
        RPCProcedureName::do_brelloc_mode_start_with_dataSources;
    using Answer = PStartBrellocWithDataSourcesResponse;
    // Independent of dataSources: the constructor does not compare the two, so the caller must
    // choose both.
    int count;
    std::vector<std::string> dataSources;
    PStartBrellocWithDataSourcesRequest(int count, std::vector<std::string> dataSources)
        : count(count), dataSources(std::move(dataSources)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

}  // namespace drevik::link
