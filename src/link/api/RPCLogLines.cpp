/*
 * Builds the debug line for a request and the one for its answer. Both functions just prepare the
 * text before and after the body; lineWithBody then masks the body, fits it into the space left
 * and joins the parts.
 */
#include "link/api/RPCLogLines.h"

#include "link/api/AnswerDecoding.h"
#include "link/api/SecretMask.h"
#include "link/core/MethodAnswer.h"
#include "runtime/log/LogMessageText.h"

namespace drevik::link {

namespace {
constexpr const char* kPrefix = "\u2728 [RPCClient] ";

// Answers of these three procedures get "value" masked as well; in other answers that key stays
// readable.
bool carriesSigninValue(RPCProcedureName name) {
    return name == RPCProcedureName::do_platform_user_login ||
           name == RPCProcedureName::do_platform_user_response_mfa ||
           name == RPCProcedureName::do_platform_user_sso_get_token;
}

// The line `head` + body + `tail`, kept within one log message: a body too long for it is cut
// and the line ends with the marker that counts what is missing, the tail included.
std::string lineWithBody(std::string head, const models::Json& body, bool maskValue,
                         const std::string& tail) {
    // Masking recurses once per level of nesting, so depth is checked before the body is walked.
    if (nestedDeeperThan(body, kMaxAnswerDepth)) {
        return head + "\"<nested too deeply to show>\"" + tail;
    }
    // Bytes set aside for the cut marker, held back even when the body turns out to fit.
    constexpr std::size_t kMarkerRoom = 48;
    const std::size_t used = head.size() + tail.size() + kMarkerRoom;
    // The sizes are unsigned: without this test, a head and tail longer than the limit would wrap
    // to a huge room instead of giving 0.
    const std::size_t room = log::kMaxMessageBytes > used ? log::kMaxMessageBytes - used : 0;
    const BoundedJsonText text = maskValue ? maskedJsonTextBounded(body, room, {"value"})
                                           : maskedJsonTextBounded(body, room);
    head += text.text;
    if (text.charactersLeftOut == 0) {
        return head + tail;
    }
    // The tail is dropped and counted as missing too: with 100 characters of body left out and the
    // tail " })", the marker gets 103.
    return head + log::cutMarker(text.charactersLeftOut + log::characterCount(tail));
}
}  // namespace

std::string requestLogLine(RPCProcedureName name, const models::Json& body) {
    return lineWithBody(std::string(kPrefix) + "invokeMethod<String>(" +
                            std::string(toString(name)) + ", { \"json_data\": ",
                        body, false, " })");
}

std::string answerLogLine(RPCProcedureName name, const MethodAnswer& answer) {
    std::string tail;
    // The error class follows the data, so a line whose body is cut ends before showing it.
    if (answer.errorClass) {
        tail += ",\"errorClass\":\"";
        tail += toString(*answer.errorClass);
        tail += '"';
    }
    tail += '}';
    return lineWithBody(std::string(kPrefix) + std::string(toString(name)) + " ==> {\"data\":",
                        answer.data, carriesSigninValue(name), tail);
}

}  // namespace drevik::link
