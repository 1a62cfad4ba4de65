/*
 * Turns the raw answer to a call into a record or an exception. successBody makes all the checks
 * and gives out the body of a success; decodeAnswer then picks the record by procedure name, while
 * the header's template uses a record type known at compile time. Depth is checked before the
 * error class, because failure bodies are decoded too.
 */
#include "link/api/AnswerDecoding.h"

#include <utility>
#include <vector>

#include "link/api/DrevikAPIException.h"
#include "link/api/DrevikSDKException.h"
#include "link/api/DrevikServiceError.h"
#include "link/api/GeneralError.h"
#include "link/api/ParseRPCResponse.h"
#include "link/core/MethodAnswer.h"
#include "models/JsonDecodeError.h"

namespace drevik::link {

bool nestedDeeperThan(const models::Json& json, std::size_t limit) {
    // An explicit stack of pointers into the value replaces recursion; they stay valid because the
    // value is not changed meanwhile.
    std::vector<std::pair<const models::Json*, std::size_t>> pending{{&json, 0}};
    while (!pending.empty()) {
        const auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) {
            continue;
        }
        // The root has depth 0. With limit 1, [] passes, but in [[]] the inner list is popped at
        // depth 1 and is refused, even though it is empty.
        if (depth >= limit) {
            return true;
        }
        for (const models::Json& item : *value) {
            if (item.is_structured()) {
                pending.emplace_back(&item, depth + 1);
            }
        }
    }
    return false;
}

models::Json successBody(RPCProcedureName name, MethodAnswer* answer, const ErrorTexts& texts) {
    if (!answer) {
        throw GeneralError("RPCClient: jsonResponse is null");
    }
    if (answer->nestedTooDeeply || nestedDeeperThan(answer->data, kMaxAnswerDepth)) {
        throw models::JsonDecodeError::about(std::string(toString(name)) + " answer", "",
                                             "is nested too deeply");
    }
    if (!answer->errorClass) {
        // Moves the body out, so an answer can be decoded once.
        return std::move(answer->data);
    }
    switch (*answer->errorClass) {
        case RPCErrorClass::platform:
            throw DrevikAPIException::fromJson(answer->data, texts);
        case RPCErrorClass::sdk:
            throw DrevikSDKException::fromJson(answer->data);
        // Leaves the switch for the final throw, which also catches a class value without a case.
        case RPCErrorClass::generic:
            break;
    }
    throw DrevikServiceError::fromJson(answer->data);
}

std::unique_ptr<IProcedureResponse> decodeAnswer(RPCProcedureName name, MethodAnswer* answer,
                                                 const ErrorTexts& texts) {
    return parseRPCResponse(name, successBody(name, answer, texts));
}

}  // namespace drevik::link
