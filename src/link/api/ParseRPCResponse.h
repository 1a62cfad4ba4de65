#pragma once

#include <memory>

#include "link/api/IProcedureResponse.h"
#include "link/api/RPCProcedureName.h"
#include "models/Json.h"

namespace drevik::link {

// The answer record of a procedure named at run time, read from its body (which must be an
// object): for reading recorded answers, the simulated service's checks and the fuzzer. Accepts
// every procedure, including those the client never calls. The client itself never comes here:
// each request type names its answer record and is decoded straight into it. Throws models::JsonDecodeError for a body
// of the wrong shape, or GeneralError for a sign-in answer of the wrong shape.
std::unique_ptr<IProcedureResponse> parseRPCResponse(RPCProcedureName name, models::Json body);

}  // namespace drevik::link
