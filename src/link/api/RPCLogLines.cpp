#include "link/api/RPCLogLines.h"

#include "link/api/AnswerDecoding.h"
#include "link/api/SecretMask.h"
#include "link/core/MethodAnswer.h"

namespace drevik::link {

namespace {
constexpr const char* kPrefix = "\u2728 [RPCClient] ";

bool carriesSigninValue(RPCProcedureName name) {
    return name == RPCProcedureName::do_platform_user_login ||
           name == RPCProcedureName::do_platform_user_response_mfa ||
           name == RPCProcedureName::do_platform_user_sso_get_token;
}

std::string bodyText(const models::Json& body, bool maskValue) {
    if (nestedDeeperThan(body, kMaxAnswerDepth)) {
        return "\"<nested too deeply to show>\"";
    }
    return maskValue ? maskedJsonText(body, {"value"}) : maskedJsonText(body);
}
}  // namespace

std::string requestLogLine(RPCProcedureName name, const models::Json& body) {
    return std::string(kPrefix) + "invokeMethod<String>(" + std::string(toString(name)) +
           ", { \"json_data\": " + bodyText(body, false) + " })";
}

std::string answerLogLine(RPCProcedureName name, const MethodAnswer& answer) {
    std::string text = std::string(kPrefix) + std::string(toString(name)) +
                       " ==> {\"data\":" + bodyText(answer.data, carriesSigninValue(name));
    if (answer.errorClass) {
        text += ",\"errorClass\":\"";
        text += toString(*answer.errorClass);
        text += '"';
    }
    text += '}';
    return text;
}

}  // namespace drevik::link
