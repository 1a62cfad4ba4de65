/*
 * Checks how a raw answer from the service becomes a typed record or an exception. decodeAnswer()
 * first looks at the answer's error class, which picks the exception kind, and without one reads
 * the body into the record that belongs to the procedure. Bodies that don't fit raise
 * JsonDecodeError, while sign-in answers of the wrong shape raise GeneralError. The tests reach
 * the records through decodeAs(), and the last one walks the whole procedure list through
 * parseRPCResponse().
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "link/api/AccountResponses.h"
#include "link/api/AnswerDecoding.h"
#include "link/api/BrellocResponses.h"
#include "link/api/DrevikAPIException.h"
#include "link/api/DrevikSDKException.h"
#include "link/api/DrevikServiceError.h"
#include "link/api/GeneralError.h"
#include "link/api/ModeSettingResponses.h"
#include "link/api/ParseRPCResponse.h"
#include "link/api/RouteResponses.h"
#include "link/api/ServiceResponses.h"
#include "link/api/StoredRouteResponses.h"
#include "link/core/MethodAnswer.h"
#include "models/JsonDecodeError.h"

using namespace drevik::link;
using drevik::models::JsonDecodeError;

namespace {

// Decodes a body as a successful answer, one with no error class, and returns the concrete record
// by value. The cast checks that the procedure really produced a Record; a mismatch throws
// std::logic_error, so the test fails instead of reading through a null pointer. The record is
// moved out because its owner ends with this function.
template <typename Record>
Record decodeAs(RPCProcedureName name, const char* body) {
    MethodAnswer answer{Json::parse(body), std::nullopt};
    auto record = decodeAnswer(name, &answer);
    auto* typed = dynamic_cast<Record*>(record.get());
    if (!typed) {
        throw std::logic_error("wrong record type");
    }
    return std::move(*typed);
}

// No answer at all is a GeneralError; otherwise the error class picks the exception, whatever the
// procedure would have returned on success.
TEST(AnswerDecoding, ErrorClassDecidesTheKind) {
    MethodAnswer platform{Json::parse(R"({"platform_code":"ERR_AUTH_REQUIRED"})"),
                          RPCErrorClass::platform};
    MethodAnswer sdk{Json::parse(R"({"code":1040,"message":"down"})"), RPCErrorClass::sdk};
    MethodAnswer generic{Json::parse(R"({"error":"boom"})"), RPCErrorClass::generic};

    EXPECT_THROW(decodeAnswer(RPCProcedureName::get_route, nullptr), GeneralError);
    EXPECT_THROW(decodeAnswer(RPCProcedureName::get_route, &platform), DrevikAPIException);
    EXPECT_THROW(decodeAnswer(RPCProcedureName::get_route, &sdk), DrevikSDKException);
    // A generic failure is a service error whatever the procedure, even one with no record shape.
    for (const auto name : {RPCProcedureName::get_route, RPCProcedureName::shutdown,
                            RPCProcedureName::get_traffic_logs}) {
        // decodeAnswer() gets a pointer to a mutable answer, so each round passes a fresh copy and
        // cannot influence the next.
        MethodAnswer copy = generic;
        EXPECT_THROW(decodeAnswer(name, &copy), DrevikServiceError);
    }
    // EXPECT_THROW above checks the type alone; this second call checks the text. It needs no
    // FAIL() because the earlier line already fails if nothing is thrown.
    try {
        decodeAnswer(RPCProcedureName::get_route, nullptr);
    } catch (const GeneralError& error) {
        EXPECT_STREQ(error.what(), "RPCClient: jsonResponse is null");
    }
}

// Covers wrong JSON types, a missing field, a lower-case status and an unknown mode. The last two
// rows carry the sdk class but no numeric code, and must still give JsonDecodeError, not a
// DrevikSDKException built from half an answer.
TEST(AnswerDecoding, UnreadableBodiesAreDecodingErrorsNotExceptionKinds) {
    const struct {
        RPCProcedureName name;
        const char* body;
        std::optional<RPCErrorClass> errorClass;
    } cases[] = {
        {RPCProcedureName::get_route, "null", std::nullopt},
        {RPCProcedureName::set_token, "[]", std::nullopt},
        {RPCProcedureName::do_route_start, "{}", std::nullopt},
        {RPCProcedureName::get_all_routes, R"({"routes":[{"id":1,"status":"route_active"}]})",
         std::nullopt},
        {RPCProcedureName::get_application_mode, R"({"applicationMode":"gateway"})", std::nullopt},
        {RPCProcedureName::get_route, R"({"code":"1040"})", RPCErrorClass::sdk},
        {RPCProcedureName::get_route, R"({"message":"no code"})", RPCErrorClass::sdk},
    };
    for (const auto& row : cases) {
        MethodAnswer answer{Json::parse(row.body), row.errorClass};
        EXPECT_THROW(decodeAnswer(row.name, &answer), JsonDecodeError) << row.body;
    }
}

// The depth has to be measured without one call per level, or 200,000 nested arrays would exhaust
// the stack. The limit is inclusive: {"a":[{"b":[1]}]} opens an object, an array, an object and an
// array, which makes four levels, so it is not deeper than 4 but is deeper than 3.
TEST(AnswerDecoding, HostileNestingIsRefusedWithoutRecursion) {
    std::string deep(200'000, '[');
    deep += std::string(200'000, ']');
    MethodAnswer answer{Json::parse(deep), RPCErrorClass::platform};
    EXPECT_THROW(decodeAnswer(RPCProcedureName::get_route, &answer), JsonDecodeError);
    EXPECT_FALSE(nestedDeeperThan(Json::parse(R"({"a":[{"b":[1]}]})"), 4));
    EXPECT_TRUE(nestedDeeperThan(Json::parse(R"({"a":[{"b":[1]}]})"), 3));
}

// A missing field and an explicit null count as absent and give an empty value instead of an
// error. A missing applicationMode falls back to invisibleAccess, unlike the unknown mode
// "gateway" above, which is refused.
TEST(AnswerDecoding, AbsentOrEmptyBodies) {
    EXPECT_FALSE(decodeAs<PGetRouteResponse>(RPCProcedureName::get_route, "{}").route);
    EXPECT_FALSE(
        decodeAs<PGetRouteResponse>(RPCProcedureName::get_route, R"({"route":null})").route);
    EXPECT_EQ(decodeAs<PGetApplicationModeResponse>(RPCProcedureName::get_application_mode, "{}")
                  .applicationMode,
              drevik::models::ApplicationMode::invisibleAccess);
    EXPECT_EQ(decodeAs<PGetApplicationModeResponse>(RPCProcedureName::get_application_mode,
                                                    R"({"applicationMode":"brelloc"})")
                  .applicationMode,
              drevik::models::ApplicationMode::brelloc);
    EXPECT_FALSE(
        decodeAs<PStopBrellocModeResponse>(RPCProcedureName::do_brelloc_mode_stop, "{}").value);
    EXPECT_FALSE(decodeAs<PUserSSOGetTokenResponse>(
                     RPCProcedureName::do_platform_user_sso_get_token, R"({"value":null})")
                     .response.signinResponse);
    EXPECT_TRUE(
        decodeAs<PGetPlatformRoutesResponse>(RPCProcedureName::get_platform_route_constraint, "{}")
            .platformRouteConstraint.empty());
    EXPECT_TRUE(
        decodeAs<PGetAPServiceRoutesResponse>(RPCProcedureName::get_ap_service_route_constraint,
                                              R"({"apServiceRouteConstraint":null})")
            .apServiceRouteConstraint.empty());
}

// The rule numbers arrive as JSON object keys, which are strings, and are converted to int. The
// expected order is 12 then 1, as in the body, so neither the JSON type nor the record's map may
// sort its keys. A key that is no number, such as "one", makes the whole answer undecodable.
TEST(AnswerDecoding, PlatformRulesByNumberInTheServicesOrder) {
    const auto rules =
        decodeAs<PGetPlatformRoutesResponse>(RPCProcedureName::get_platform_route_constraint,
                                             R"({"platformRouteConstraint":{
              "12":{"Id":12,"destinationFilters":[],"Route":{"id":9,"status":"ROUTE_ACTIVE"}},
              "1":{"Id":1,"destinationFilters":[]}}})");
    std::vector<int> keys;
    for (const auto& [key, rule] : rules.platformRouteConstraint) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<int>{12, 1}));
    EXPECT_EQ(rules.platformRouteConstraint.find(12)->route->id, 9);  // read with its route

    EXPECT_THROW(decodeAs<PGetPlatformRoutesResponse>(
                     RPCProcedureName::get_platform_route_constraint,
                     R"({"platformRouteConstraint":{"one":{"destinationFilters":[]}}})"),
                 JsonDecodeError);
}

// Three shapes are told apart. A body with a value is a finished sign-in, and its mfaId of 7 is
// ignored; a body with an mfaId but no value asks for a second factor; a body with neither is
// refused.
TEST(AnswerDecoding, SigninAnswers) {
    const auto complete = decodeAs<PUserLoginResponse>(RPCProcedureName::do_platform_user_login,
                                                       R"({"value":"tok-123","mfaId":7})");
    EXPECT_EQ(complete.signinResponse.value, "tok-123");
    EXPECT_FALSE(complete.signinResponse.mfaId);  // nothing else is read
    // The token stays readable in the record, but toJson() writes a fixed placeholder instead of
    // "tok-123".
    EXPECT_EQ(complete.toJson().dump(),
              R"({"value":"token_is_redacted_when_sent_to_app","mfaId":null,"mfaTypes":[]})");

    const auto mfa = decodeAs<PUserResponseMFAResponse>(
        RPCProcedureName::do_platform_user_response_mfa, R"({"mfaId":"m1","mfaTypes":["totp",2]})");
    // Entries that are not strings are turned into text, so the number 2 becomes "2".
    EXPECT_EQ(mfa.signinResponse.mfaTypes, (std::vector<std::string>{"totp", "2"}));

    try {
        decodeAs<PUserLoginResponse>(RPCProcedureName::do_platform_user_login,
                                     R"({"mfaTypes":[],"token":"tok-9"})");
        FAIL();
    } catch (const GeneralError& error) {
        // The error text quotes the rejected body, so the token in it must be masked before the
        // message is built.
        EXPECT_STREQ(error.what(),
                     R"(Invalid signin response JSON: {"mfaTypes":[],"token":"********"})");
    }
}

// Both layouts must give the same record. The tag "2.0.0" becomes the number 2,000,000, and the
// map holds four lists although the body names two, so callers can use at("current") without
// checking for it first.
TEST(AnswerDecoding, ReleaseListsUnderDataOrAtTheTop) {
    for (const char* body : {R"({"data":{"latest":[{"tag":"2.0.0"}],"eol":[]}})",
                             R"({"latest":[{"tag":"2.0.0"}],"eol":[]})"}) {
        const auto releases = decodeAs<PGetAllReleaseVersionResponse>(
            RPCProcedureName::get_release_version_info, body);
        EXPECT_EQ(releases.versions.at("latest").at(0).versionNumber, 2'000'000);
        EXPECT_TRUE(releases.versions.at("current").empty());
        EXPECT_EQ(releases.versions.size(), 4u);
    }
}

// data() returns the whole body, with the "extra" field the record doesn't know, while toJson()
// writes just the fields it decoded. PSetSDKConfigResponse is the exception: its data() is an
// empty object even for this non-empty body.
TEST(AnswerDecoding, TheBodyIsKeptAsReceived) {
    const char* body = R"({"routeId":5,"extra":true})";
    const auto start = decodeAs<PStartRouteResponse>(RPCProcedureName::do_route_start, body);
    EXPECT_EQ(start.response.routeId, 5);
    EXPECT_EQ(start.data(), Json::parse(body));
    EXPECT_EQ(start.toJson().dump(), R"({"routeId":5})");
    const auto nothing = decodeAs<PSetSDKConfigResponse>(RPCProcedureName::do_set_sdk_config, body);
    EXPECT_EQ(nothing.data(), Json::object());
}

// Casting the index to the enum relies on values running from 0 without gaps. An exception of
// another type would leave the loop and fail the test, and GeneralError is accepted for the two
// sign-in procedures alone.
TEST(ParseRPCResponse, EveryProcedureHasARecord) {
    // Any body either gives the procedure's record or a decoding (or sign-in shape) error.
    for (std::size_t i = 0; i < kRPCProcedureCount; ++i) {
        const auto name = static_cast<RPCProcedureName>(i);
        for (const char* body : {"{}", R"({"list":[],"routes":[]})"}) {
            try {
                auto record = parseRPCResponse(name, Json::parse(body));
                // Stops the test on a null record, which the next line would otherwise
                // dereference.
                ASSERT_NE(record, nullptr) << toString(name);
                (void)record->toJson();
            } catch (const JsonDecodeError&) {
            } catch (const GeneralError&) {
                EXPECT_TRUE(name == RPCProcedureName::do_platform_user_login ||
                            name == RPCProcedureName::do_platform_user_response_mfa)
                    << toString(name);
            }
        }
    }
}

}  // namespace
