#pragma once

#include <string>

#include "link/api/RPCProcedureName.h"
#include "models/Json.h"

namespace drevik::link {

struct MethodAnswer;

// The debug line before a request is sent:
// ✨ [RPCClient] invokeMethod<String>(<name>, { "json_data": <body> })
// with every secret in the body masked.
std::string requestLogLine(RPCProcedureName name, const models::Json& body);

// The debug line when its answer came: ✨ [RPCClient] <name> ==> <answer>, the answer being the
// object with "data" and, for a failure, "errorClass", masked the same way. A completed sign-in
// carries the session's token as "value", so that key is masked in sign-in answers too.
std::string answerLogLine(RPCProcedureName name, const MethodAnswer& answer);

}  // namespace drevik::link
