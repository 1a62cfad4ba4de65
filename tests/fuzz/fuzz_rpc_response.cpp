// Arbitrary bytes as one answer line: the envelope is read, then the body is decoded as the
// answer of a procedure and written back. Decoders may only refuse a body with the errors
// the client handles; anything else (a crash, another exception, a hang) is a fault.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "link/api/AnswerDecoding.h"
#include "link/api/DrevikAPIException.h"
#include "link/api/DrevikSDKException.h"
#include "link/api/DrevikServiceError.h"
#include "link/api/GeneralError.h"
#include "link/api/RPCLogLines.h"
#include "link/core/MethodAnswer.h"
#include "link/core/RPCEnvelope.h"
#include "models/JsonDecodeError.h"
#include "runtime/log/Logger.h"

using namespace drevik::link;

namespace {
void decodeAs(RPCProcedureName name, MethodAnswer answer) {
    (void)answerLogLine(name, answer);
    try {
        const auto record = decodeAnswer(name, &answer);
        (void)record->toJson().dump();
    } catch (const drevik::models::JsonDecodeError&) {
    } catch (const DrevikAPIException& error) {
        (void)error.toJson().dump();
    } catch (const DrevikSDKException& error) {
        (void)error.toJson().dump();
    } catch (const DrevikServiceError& error) {
        (void)error.toJson().dump();
    } catch (const GeneralError&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Decoders log what they tolerate (a version tag without a number); printing it would only
    // slow the run down.
    drevik::log::logger().output().setSink([](std::string_view) {});
    return 0;
}

// The envelope's request id picks the procedure (its name, or any other text by its hash), so
// that each input costs one decoding, every procedure gets its share of the inputs, and the seeds
// stay plain answer lines.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RPCResponseWrapper envelope;
    try {
        envelope = RPCResponseWrapper::fromLine(
            std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const EnvelopeDecodeError&) {
        return 0;
    }
    const auto name = rpcProcedureNameFromName(envelope.reqId)
                          .value_or(static_cast<RPCProcedureName>(
                              std::hash<std::string>{}(envelope.reqId) % kRPCProcedureCount));
    decodeAs(name, MethodAnswer{std::move(envelope.data), envelope.errorClass});
    return 0;
}
