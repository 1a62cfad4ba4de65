/*
 * Checks how three kinds of error body turn into exceptions with a code, a message and printed
 * forms. The platform and service errors fill gaps with default texts and accept incomplete
 * bodies, while the SDK error insists on an integer code and throws JsonDecodeError without one.
 * Platform messages come from a lookup function that can be replaced, and the built-in English
 * texts are compared with the catalogue file.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "link/api/DrevikAPIException.h"
#include "link/api/DrevikSDKException.h"
#include "link/api/DrevikServiceError.h"
#include "models/JsonDecodeError.h"

using namespace drevik::link;
using drevik::models::Json;
using drevik::models::JsonDecodeError;

namespace {

// A platform_code wins over code, but a null one gives way to it. Names are matched with their
// case, so "err_network" ends as ERR_UNKNOWN, yet its own message "offline" is kept. An empty
// message counts as missing and takes the default text, and a code without such a text, like
// ERR_MFA_INVALID, shows its name.
TEST(DrevikAPIException, CodeAndMessageFromTheBody) {
    const struct {
        const char* body;
        DrevikAPIError code;
        const char* message;
    } cases[] = {
        {R"({"platform_code":404})", DrevikAPIError::ERR_UNKNOWN,
         "Unknown error, please try again."},
        {R"({"code":"ERR_NETWORK","message":""})", DrevikAPIError::ERR_NETWORK,
         "Network error, please check your internet connection."},
        {R"({"platform_code":"ERR_AUTH_REQUIRED","code":"ERR_NETWORK"})",
         DrevikAPIError::ERR_AUTH_REQUIRED, "Session expired, please login again."},
        {R"({"code":13})", DrevikAPIError::ERR_UNKNOWN, "Unknown error, please try again."},
        {R"({"platform_code":null,"code":"ERR_MFA_INVALID"})", DrevikAPIError::ERR_MFA_INVALID,
         "ERR_MFA_INVALID"},
        {R"({"platform_code":"err_network","message":"offline"})", DrevikAPIError::ERR_UNKNOWN,
         "offline"},
        {R"({"platform_code":"ERR_NOT_ENOUGH_NODES","message":"only 3 nodes"})",
         DrevikAPIError::ERR_NOT_ENOUGH_NODES, "only 3 nodes"},
        {"[]", DrevikAPIError::ERR_UNKNOWN, "Unknown error, please try again."},
    };
    for (const auto& row : cases) {
        const auto error = DrevikAPIException::fromJson(Json::parse(row.body));
        EXPECT_EQ(error.code(), row.code) << row.body;
        EXPECT_EQ(error.message(), row.message) << row.body;
    }
}

TEST(DrevikAPIException, TextsComeFromTheCatalogueGiven) {
    // Answers "?" for any other key, so a lookup under the wrong key shows up in the message.
    const ErrorTexts german = [](std::string_view key) {
        return key == "error.session_expired_please_login_again" ? "Sitzung abgelaufen" : "?";
    };
    const auto error = DrevikAPIException::fromJson(
        Json::parse(R"({"platform_code":"ERR_AUTH_REQUIRED"})"), german);
    EXPECT_EQ(error.message(), "Sitzung abgelaufen");
    EXPECT_EQ(error.toJson().dump(),
              R"({"platform_code":"ERR_AUTH_REQUIRED","message":"Sitzung abgelaufen"})");
    EXPECT_EQ(error.toString(), "{platform_code: ERR_AUTH_REQUIRED, message: Sitzung abgelaufen}");
    // This code has no catalogue key, so its name comes back and not the "?" of the lookup.
    EXPECT_EQ(humanReadableError(DrevikAPIError::ERR_SSO_NOT_CONFIGURED, german),
              "ERR_SSO_NOT_CONFIGURED");
}

// The names array is indexed by the enum value, so both must keep the same order. A key such as
// "error.session_expired_please_login_again" is cut after its first dot, and the rest is looked up
// under "error"; at() throws if the catalogue lacks the entry, which fails the test.
TEST(ErrorTexts, EnglishTextsAreTheCataloguesTexts) {
    std::ifstream file(DREVIK_ENGLISH_CATALOGUE);
    const Json catalogue = Json::parse(file);
    for (std::size_t i = 0; i < kDrevikAPIErrorNames.size(); ++i) {
        const auto error = static_cast<DrevikAPIError>(i);
        const auto key = humanReadableKey(error);
        if (!key) {
            EXPECT_EQ(humanReadableError(error), kDrevikAPIErrorNames[i]);
            continue;
        }
        const std::string leaf(key->substr(key->find('.') + 1));
        EXPECT_EQ(humanReadableError(error), catalogue.at("error").at(leaf).get<std::string>());
    }
}

// 1041 and 18446744073709551615, the largest unsigned 64-bit value, both end as no_error without
// throwing, so a number too big for a signed integer must not break the conversion. A missing or
// null message falls back to the code's name.
TEST(DrevikSDKException, CodesByNumber) {
    const struct {
        const char* body;
        DrevikSDKError code;
        const char* message;
    } cases[] = {
        {R"({"code":1040})", DrevikSDKError::connectivity_error, "connectivity_error"},
        {R"({"code":1041})", DrevikSDKError::no_error, "no_error"},
        {R"({"code":1041,"message":"odd"})", DrevikSDKError::no_error, "odd"},
        {R"({"code":3030,"message":null})", DrevikSDKError::platform_responded_error,
         "platform_responded_error"},
        {R"({"code":18446744073709551615})", DrevikSDKError::no_error, "no_error"},
    };
    for (const auto& row : cases) {
        const auto error = DrevikSDKException::fromJson(Json::parse(row.body));
        EXPECT_EQ(error.code(), row.code) << row.body;
        EXPECT_EQ(error.message(), row.message) << row.body;
    }
    const auto tcp =
        DrevikSDKException::fromJson(Json::parse(R"({"code":1031,"message":"reset"})"));
    // The readable form names the code, while the JSON form keeps its number.
    EXPECT_EQ(tcp.toString(), "{code: tcp_error, message: reset}");
    EXPECT_EQ(tcp.toJson().dump(), R"({"code":1031,"message":"reset"})");
    // The code must be a JSON integer: 1031.0 is refused although it equals 1031.
    for (const char* body : {"{}", R"({"code":"1031"})", R"({"code":1031.0})", "7"}) {
        EXPECT_THROW(DrevikSDKException::fromJson(Json::parse(body)), JsonDecodeError) << body;
    }
}

TEST(DrevikServiceError, DefaultTexts) {
    const auto bare = DrevikServiceError::fromJson(Json::object());
    EXPECT_EQ(bare.toString(), "{error: Unknown error, stack: Unknown stack trace}");
    const auto full =
        DrevikServiceError::fromJson(Json::parse(R"({"error":"boom","stack":"at x"})"));
    EXPECT_EQ(full.error(), "boom");
    EXPECT_EQ(full.toJson().dump(), R"({"error":"boom","stack":"at x"})");
}

}  // namespace
