#pragma once

#include <memory>

#include "link/api/IProcedureResponse.h"
#include "link/api/RPCProcedureName.h"
#include "models/Json.h"

namespace drevik::link {

// The answer record of a procedure, read from its body (which must be an object). Accepts every
// procedure, including those the client never calls. Throws models::JsonDecodeError for a body
// of the wrong shape, or GeneralError for a sign-in answer of the wrong shape.
std::unique_ptr<IProcedureResponse> parseRPCResponse(RPCProcedureName name, models::Json body);

}  // namespace drevik::link
