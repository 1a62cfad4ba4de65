#pragma once

// The platform mode's destination rules, turned from text to records and back by the service.

#include <string>
#include <vector>

#include "link/api/DestinationFilterResponses.h"
#include "link/api/IProcedureRequest.h"
#include "models/DrevikPlatformDestinationConstraints.h"

namespace drevik::link {

// "destination_filters_size" and "destination_filters", one text per line.
struct PGetParseDestFilterRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::get_parse_dest_filter;
    using Answer = PGetParseDestFilterResponse;
    int count;
    std::vector<std::string> lines;
    PGetParseDestFilterRequest(int count, std::vector<std::string> lines)
        : count(count), lines(std::move(lines)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

// "protocols": the destination records to write back as text.
struct PGetSerialiseDestFilterRequest final : IProcedureRequest {
    static constexpr RPCProcedureName kName = RPCProcedureName::do_serialise_dest_filter;
    using Answer = PGetSerialiseDestFilterResponse;
    std::vector<models::DrevikPlatformDestinationConstraints> filters;
    explicit PGetSerialiseDestFilterRequest(
        std::vector<models::DrevikPlatformDestinationConstraints> filters)
        : filters(std::move(filters)) {}
    RPCProcedureName name() const override { return kName; }
    models::Json toJson() const override;
};

}  // namespace drevik::link
