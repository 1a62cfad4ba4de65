/*
 * Checks that passwords, tokens and similar values stay out of log text. maskSecrets() replaces
 * values by their key at any depth, and the request and answer log lines are built from masked
 * JSON. Answer lines are also cut to the size of one log message, with a note of how many
 * characters were dropped.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "link/api/AccountRequests.h"
#include "link/api/RPCLogLines.h"
#include "link/api/SecretMask.h"
#include "link/api/WebAuthRequests.h"
#include "link/core/MethodAnswer.h"
#include "runtime/log/LogMessageText.h"

using namespace drevik::link;

namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Covers secret keys inside objects, arrays and arrays within arrays. When the value is itself an
// object, as under newPasswordHash, nothing of its content may show either.
TEST(SecretMask, EverySecretKeyAtAnyDepth) {
    const Json body = Json::parse(R"({
        "email": "ann@x.io", "password": "p1",
        "user": {"username": "ops", "hashedPassword": "h2"},
        "list": [{"token": "t3"}, [{"mfaResponse": "m4"}]],
        "hashes": {"oldPasswordHash": "o5", "newPasswordHash": {"nested": "n6"}}
    })");
    const std::string text = maskedJsonText(body);
    for (const char* secret : {"p1", "h2", "t3", "m4", "o5", "n6"}) {
        EXPECT_FALSE(contains(text, secret)) << secret << " in " << text;
    }
    EXPECT_TRUE(contains(text, "ann@x.io"));
    EXPECT_TRUE(contains(text, "\"username\":\"ops\""));
    EXPECT_EQ(maskSecrets(body)["user"]["hashedPassword"], std::string(kSecretMask));
    EXPECT_EQ(body["password"], "p1");  // the body itself is untouched

    // Without secrets the text must equal a plain dump, so masking may not reorder or reformat
    // anything.
    const Json clean = Json::parse(R"({"a":[1,{"b":"c"}]})");
    EXPECT_EQ(maskedJsonText(clean), clean.dump());
}

TEST(RPCLogLines, RequestLineShowsTheEmailButNotThePassword) {
    const PUserLoginRequest login("ann@x.io", "hunter2");
    const std::string line = requestLogLine(login.name(), login.toJson());
    // rfind() with position 0 looks at the start of the text alone, so a result of 0 means the
    // line begins with this prefix. The prefix ends right at the password's value, which shows
    // that the key itself is still logged.
    EXPECT_EQ(line.rfind("\u2728 [RPCClient] invokeMethod<String>(do_platform_user_login, "
                         "{ \"json_data\": {\"email\":\"ann@x.io\",\"password\":",
                         0),
              0u);
    EXPECT_TRUE(line.ends_with("} })"));
    EXPECT_FALSE(contains(line, "hunter2"));

    const PChangeAuthUserPasswordRequest change("ops", "old-h", "new-h");
    const std::string changeLine = requestLogLine(change.name(), change.toJson());
    EXPECT_FALSE(contains(changeLine, "old-h"));
    EXPECT_FALSE(contains(changeLine, "new-h"));
}

TEST(RPCLogLines, AnswersAreMaskedToo) {
    const MethodAnswer token{Json::parse(R"({"token":"secret-token"})"), std::nullopt};
    const std::string line = answerLogLine(RPCProcedureName::get_token, token);
    EXPECT_EQ(line.rfind("\u2728 [RPCClient] get_token ==> {\"data\":{\"token\":", 0), 0u);
    EXPECT_FALSE(contains(line, "secret-token"));

    // Sign-in answers carry the session token under the plain key "value", so it has to be hidden
    // for these procedures as well.
    const MethodAnswer signin{Json::parse(R"({"value":"session-token"})"), std::nullopt};
    EXPECT_FALSE(
        contains(answerLogLine(RPCProcedureName::do_platform_user_login, signin), "session-token"));
    EXPECT_FALSE(contains(answerLogLine(RPCProcedureName::do_platform_user_sso_get_token, signin),
                          "session-token"));

    // The error class is added to the line when the answer has one, and an ordinary error code
    // stays readable.
    const MethodAnswer failed{Json::parse(R"({"code":1040})"), RPCErrorClass::sdk};
    EXPECT_EQ(answerLogLine(RPCProcedureName::get_route, failed),
              "\u2728 [RPCClient] get_route ==> {\"data\":{\"code\":1040},\"errorClass\":\"sdk\"}");
}

// The entries contain "ü", which takes two bytes in UTF-8, so "Zürich" is 7 bytes but 6
// characters. The size limit is in bytes and the reported remainder in characters, and mixing the
// two would give a wrong count.
TEST(RPCLogLines, AHugeAnswerIsCutWithinOneMessageAndCountsWhatIsMissing) {
    Json entries = Json::array();
    for (int i = 0; i < 20'000; ++i) {
        entries.push_back({{"id", i}, {"exit", "Zürich"}});
    }
    const MethodAnswer answer{Json{{"trafficLogs", entries}}, RPCErrorClass::generic};
    const std::string full =
        "\u2728 [RPCClient] get_traffic_logs ==> {\"data\":" + answer.data.dump() +
        ",\"errorClass\":\"generic\"}";
    const std::string line = answerLogLine(RPCProcedureName::get_traffic_logs, answer);
    ASSERT_LE(line.size(), drevik::log::kMaxMessageBytes);
    // Everything before the marker must be an unchanged beginning of the full line. The number
    // after it is the full line's character count minus that of the kept part.
    const std::size_t marker = line.rfind("\u2026 (");
    ASSERT_NE(marker, std::string::npos);
    EXPECT_EQ(full.rfind(line.substr(0, marker), 0), 0u);
    EXPECT_EQ(line.substr(marker),
              "\u2026 (" +
                  std::to_string(drevik::log::characterCount(full) -
                                 drevik::log::characterCount(line.substr(0, marker))) +
                  " more characters)");
}

}  // namespace
