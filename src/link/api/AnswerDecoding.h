#pragma once

#include <cstddef>
#include <memory>

#include "link/api/ErrorTexts.h"
#include "link/api/IProcedureResponse.h"
#include "link/api/RPCProcedureName.h"
#include "models/Json.h"

namespace drevik::link {

struct MethodAnswer;

// Answers deeper than this are refused before anything walks them: every real body is a few
// levels deep, and walking a hostile one recursively could exhaust the stack.
inline constexpr std::size_t kMaxAnswerDepth = 256;

// True when `json` nests objects and lists more than `limit` levels deep. Does not recurse.
bool nestedDeeperThan(const models::Json& json, std::size_t limit);

// Turns the answer to one call into its record, deciding in this order: no answer at all
// (GeneralError), a platform failure (DrevikAPIException, its text from `texts` when the body
// has no message), an sdk failure (DrevikSDKException), success (the procedure's record), any
// other failure (DrevikServiceError). A body of the wrong shape is a models::JsonDecodeError,
// never one of the three exception kinds. The answer's body is moved into the record.
std::unique_ptr<IProcedureResponse> decodeAnswer(RPCProcedureName name, MethodAnswer* answer,
                                                 const ErrorTexts& texts = englishErrorText);

// The same checks and failures, then the body of a successful answer, moved out of it.
models::Json successBody(RPCProcedureName name, MethodAnswer* answer,
                         const ErrorTexts& texts = englishErrorText);

// The client's own path: the answer of a request whose type names its record.
template <typename Answer>
Answer decodeAnswerAs(RPCProcedureName name, MethodAnswer* answer,
                      const ErrorTexts& texts = englishErrorText) {
    return Answer::fromJson(successBody(name, answer, texts));
}

}  // namespace drevik::link
