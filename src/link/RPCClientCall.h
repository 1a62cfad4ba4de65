#pragma once

// The typed calls of RPCClient; included by its implementation files only.

#include <nlohmann/json.hpp>

#include "link/AnswerDecodeError.h"
#include "link/RPCClient.h"
#include "link/api/AnswerDecoding.h"
#include "link/core/MethodAnswer.h"
#include "models/JsonDecodeError.h"

namespace drevik::link {

template <typename Answer>
QCoro::Task<std::unique_ptr<Answer>> RPCClient::call(RPCProcedureName name, models::Json body) {
    MethodAnswer answer = co_await _makeRPCRequest(name, std::move(body));
    try {
        co_return std::make_unique<Answer>(decodeAnswerAs<Answer>(name, &answer, errorTexts_));
    } catch (const models::JsonDecodeError& unreadable) {
        // Callers catch the link's failures by their one base.
        throw AnswerDecodeError(unreadable.what());
    }
}

// Not a coroutine: the request's body is written before anything is suspended, so the request
// may be a temporary of the caller.
template <typename Request>
QCoro::Task<std::unique_ptr<typename Request::Answer>> RPCClient::send(const Request& request) {
    return call<typename Request::Answer>(request.name(), request.toJson());
}

}  // namespace drevik::link
