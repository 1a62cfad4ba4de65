#pragma once

// Answers of the service's parser and writer of destination rules.

#include <string>
#include <vector>

#include "link/api/IProcedureResponse.h"
#include "models/DrevikPlatformDestinationConstraints.h"

namespace drevik::link {

struct PGetParseDestFilterResponse final : IProcedureResponse {
    std::vector<models::DrevikPlatformDestinationConstraints> list;
    static PGetParseDestFilterResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

// One text per destination rule.
struct PGetSerialiseDestFilterResponse final : IProcedureResponse {
    std::vector<std::string> list;
    static PGetSerialiseDestFilterResponse fromJson(models::Json body);
    models::Json toJson() const override;
};

}  // namespace drevik::link
