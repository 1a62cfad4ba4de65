#pragma once

// Answers of starting and stopping the gateway mode: whether it worked.

#include "link/api/FlagResponse.h"

namespace drevik::link {

// "startResponse".
struct PStartBrellocModeResponse final : PFlagResponse {
    static PStartBrellocModeResponse fromJson(models::Json body);

private:
    using PFlagResponse::PFlagResponse;
};

// "startResponse".
struct PStartBrellocWithDataSourcesResponse final : PFlagResponse {
    static PStartBrellocWithDataSourcesResponse fromJson(models::Json body);

private:
    using PFlagResponse::PFlagResponse;
};

// "brellocStopResponse".
struct PStopBrellocModeResponse final : PFlagResponse {
    static PStopBrellocModeResponse fromJson(models::Json body);

private:
    using PFlagResponse::PFlagResponse;
};

}  // namespace drevik::link
