#pragma once

// The typed calls of RPCClient; included by its implementation files only.

#include <nlohmann/json.hpp>

#include "link/RPCClient.h"
#include "link/api/GeneralError.h"
#include "link/api/IProcedureResponse.h"

namespace drevik::link {

template <typename Response>
QCoro::Task<std::unique_ptr<Response>> RPCClient::call(RPCProcedureName name, models::Json body) {
    std::unique_ptr<IProcedureResponse> record = co_await _makeRPCRequest(name, std::move(body));
    auto* typed = dynamic_cast<Response*>(record.get());
    if (!typed) {
        throw GeneralError("RPCClient: unexpected answer record for " +
                           std::string(toString(name)));
    }
    record.release();
    co_return std::unique_ptr<Response>(typed);
}

// Not a coroutine: the request's body is written before anything is suspended, so the request
// may be a temporary of the caller.
template <typename Response, typename Request>
QCoro::Task<std::unique_ptr<Response>> RPCClient::send(const Request& request) {
    return call<Response>(request.name(), request.toJson());
}

}  // namespace drevik::link
