#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "models/ApplicationMode.h"
#include "models/AutoReconnectStatus.h"
#include "models/AutoRetryParams.h"
#include "models/DrevikDeviceInfo.h"
#include "models/DrevikSDKConnSettings.h"
#include "models/DrevikUser.h"
#include "models/JsonDecodeError.h"
#include "models/SDKConfig.h"
#include "models/SSOSession.h"
#include "models/WebAuthCredentials.h"

using namespace drevik::models;

namespace {

TEST(SDKConfig, LevelByExactNameAndRequiredFlag) {
    const auto config = SDKConfig::fromJson(
        Json::parse(R"({"logLevel":"Debug","sdkNodePort":4433,"isEnableDatetimeLog":true})"));
    EXPECT_EQ(config.logLevel, SDKLogLevel::Debug);
    EXPECT_EQ(config.sdkNodePort, 4433);
    EXPECT_FALSE(config.reconnectCount);
    EXPECT_EQ(config.toJson().dump(),
              R"({"logLevel":"Debug","sdkNodePort":4433,"reconnectCount":null,)"
              R"("isEnableDatetimeLog":true})");
    EXPECT_EQ(SDKConfig::fromJson(config.clone().toJson()), config);

    for (const char* body : {R"({"logLevel":"debug","isEnableDatetimeLog":true})",
                             R"({"logLevel":"Debug"})", R"({"isEnableDatetimeLog":false})"}) {
        EXPECT_THROW(SDKConfig::fromJson(Json::parse(body)), JsonDecodeError) << body;
    }
    EXPECT_EQ(SDKConfig{}.logLevel, SDKLogLevel::Info);
}

TEST(AutoRetryParams, DefaultsAndWhatASetRequestCarries) {
    EXPECT_EQ(AutoRetryParams::fromJson(Json::object()), (AutoRetryParams{false, false}));
    const AutoRetryParams both{true, true};
    EXPECT_EQ(both.restrictedTo(AutoRetrySettingType::autoRetryOnly),
              (AutoRetryParams{true, false}));
    EXPECT_EQ(both.restrictedTo(AutoRetrySettingType::killSwitchOnly),
              (AutoRetryParams{false, true}));
    EXPECT_EQ(both.restrictedTo(AutoRetrySettingType::setBoth), both);
    EXPECT_EQ(both.toJson().dump(), R"({"autoRetry":true,"killSwitch":true})");
}

TEST(DrevikSDKConnSettings, OnlyExactlyTrueIsTrue) {
    const auto settings = DrevikSDKConnSettings::fromJson(
        Json::parse(R"({"autoReconnect":"true","killSwitch":true})"));
    EXPECT_FALSE(settings.autoReconnect);
    EXPECT_TRUE(settings.killSwitch);
    EXPECT_EQ(settings.toJson().dump(), R"({"autoReconnect":false,"killSwitch":true})");
}

TEST(AutoReconnectStatus, KeysAndAnyTimeValue) {
    const auto status = AutoReconnectStatus::fromJson(Json::parse(
        R"({"max_attempts":5,"current_attempt":2,"time_of_last_attempt":"2026-01-02T03:04:05Z",)"
        R"("current_delay_ms":15000})"));
    EXPECT_EQ(status.maxAttemptes, 5);
    EXPECT_EQ(status.currentDelay, 15000);
    EXPECT_EQ(
        status.toJson().dump(),
        R"({"max_attempts":5,"current_attempt":2,"time_of_last_attempt":"2026-01-02T03:04:05Z",)"
        R"("current_delay_ms":15000})");
    const auto numeric = AutoReconnectStatus::fromJson(Json::parse(
        R"({"max_attempts":5,"current_attempt":2,"time_of_last_attempt":17,"current_delay_ms":1})"));
    EXPECT_EQ(numeric.routeStopTime, "17");
    EXPECT_THROW(AutoReconnectStatus::fromJson(Json::parse(R"({"max_attempts":5})")),
                 JsonDecodeError);
}

TEST(WebAuthCredentials, KeyOrderAndATextFormWithoutTheHash) {
    const auto user = WebAuthCredentials::fromJson(
        Json::parse(R"({"hashedPassword":"abc123","username":"ops"})"));
    EXPECT_FALSE(user.isAdmin);
    EXPECT_EQ(user.toJson().dump(),
              R"({"username":"ops","isAdmin":false,"hashedPassword":"abc123"})");
    EXPECT_EQ(user.toString(), "WebAuthCredentials(username: ops, isAdmin: false)");
    EXPECT_THROW(WebAuthCredentials::fromJson(Json::parse(R"({"username":"ops"})")),
                 JsonDecodeError);
}

TEST(Entities, UserKeepsItsRecordDeviceWritesItsKeys) {
    const Json record =
        Json::parse(R"({"_id":"u1","name":"Ann","email":"ann@x.io","role":"admin"})");
    const auto user = DrevikUser::fromJson(record);
    EXPECT_EQ(user.toJson(), record);
    EXPECT_EQ(user.toString(), "{_id: u1, name: Ann, email: ann@x.io}");
    EXPECT_THROW(DrevikUser::fromJson(Json::parse(R"({"_id":"u1","name":"Ann"})")),
                 JsonDecodeError);

    const auto device =
        DrevikDeviceInfo::fromJson(Json::parse(R"({"tenant":"Acme","name":"gw","_id":"d1"})"));
    EXPECT_EQ(device.toJson().dump(), R"({"_id":"d1","name":"gw","tenant":"Acme"})");
    EXPECT_THROW(DrevikDeviceInfo::fromJson(Json::parse(R"({"_id":"d1","name":"gw"})")),
                 JsonDecodeError);
}

TEST(SSOSession, AllKeysRequired) {
    const Json json =
        Json::parse(R"({"ssoSessionId":"s","type":"oidc","redirectUri":"https://x"})");
    EXPECT_EQ(SSOSession::fromJson(json).toJson(), json);
    EXPECT_THROW(SSOSession::fromJson(Json::parse(R"({"ssoSessionId":"s","type":"oidc"})")),
                 JsonDecodeError);
}

TEST(ApplicationMode, BareNames) {
    EXPECT_EQ(applicationModeFromName("brelloc"), ApplicationMode::brelloc);
    EXPECT_EQ(toString(ApplicationMode::anonymisationPlatform), "anonymisationPlatform");
    EXPECT_FALSE(applicationModeFromName("Brelloc"));
}

}  // namespace
