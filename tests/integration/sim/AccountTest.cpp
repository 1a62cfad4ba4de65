// The simulated platform account through a real drevikd-sim: password sign-in, the TOTP second
// factor with a code computed here, single sign-on through the service's own page, pasted
// tokens, and tokens that stop being valid.

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <set>

#include "ServiceSession.h"
#include "SimInstance.h"
#include "TestTotp.h"
#include "config/BuildConfig.h"
#include "support/AwaitTask.h"

namespace drevik::simtest {
namespace {

constexpr const char* kSecret = "DREVIKSIMULATORDEMOTOTPSECRETKEY";

Json credentials(const char* email, const char* password) {
    return Json{{"email", email}, {"password", password}};
}

void expectPlatformError(const link::MethodAnswer& answer, const char* code) {
    // Fatal, because the next line dereferences the optional. It ends only this helper; the
    // calling test goes on.
    ASSERT_TRUE(answer.errorClass) << answer.data.dump();
    EXPECT_EQ(*answer.errorClass, link::RPCErrorClass::platform);
    EXPECT_EQ(answer.data["platform_code"], code);
}

// One HTTP exchange with the service's page: the status and the body.
std::pair<int, QByteArray> http(const QString& method, const QString& url) {
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);  // the service is on this machine
    QNetworkRequest request{QUrl(url)};
    // Anything but POST is sent as GET, and a POST carries an empty body.
    QNetworkReply* reply =
        method == "POST" ? manager.post(request, QByteArray()) : manager.get(request);
    test::waitUntil([reply] { return reply->isFinished(); });
    // Without an HTTP answer the attribute is missing and the status comes out as 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return {status, body};
}

class SimAccount : public ::testing::Test {
protected:
    // A helper and not SetUp, because some tests pass options to the service. The session needs
    // the path of a running instance, so it is created second.
    void start(const QStringList& extra = {}) {
        ASSERT_TRUE(sim.start(extra));
        session = std::make_unique<ServiceSession>(sim.rpcPath());
        ASSERT_TRUE(session->open());
    }

    // Declared before the session, so the session is destroyed first, while the service it talks
    // to still exists.
    SimInstance sim;
    std::unique_ptr<ServiceSession> session;
};

TEST_F(SimAccount, PasswordSignInAnswersAsThePlatformDoes) {
    start();
    // A wrong password, an unknown address and an SSO account all give the same code, so the
    // answer does not tell which accounts exist. Only the unverified account has a code of its
    // own.
    const std::vector<std::tuple<const char*, Json, const char*>> refused = {
        {"a wrong password", credentials("demo@drevik.example", "wrong"),
         "ERR_USER_EMAIL_PASSWORD_INCORRECT"},
        {"an unknown address", credentials("nobody@drevik.example", "drevik-demo-pass"),
         "ERR_USER_EMAIL_PASSWORD_INCORRECT"},
        {"an account that signs in by SSO", credentials("sso@drevik.example", ""),
         "ERR_USER_EMAIL_PASSWORD_INCORRECT"},
        {"an account not yet verified",
         credentials("unverified@drevik.example", "drevik-demo-pass"), "ERR_USER_NOT_VERIFIED"},
    };
    for (const auto& [what, body, code] : refused) {
        SCOPED_TRACE(what);
        expectPlatformError(session->call("do_platform_user_login", body), code);
    }
    // None of the refused attempts may have left a token behind.
    EXPECT_TRUE(session->ok("get_token")["token"].is_null());

    // The address is matched without regard to case or blanks.
    const Json done = session->ok("do_platform_user_login",
                                  credentials(" Demo@Drevik.Example ", "drevik-demo-pass"));
    const std::string token = done["value"];
    // Searching from position 0 backwards can match only at the very start, so this tests for the
    // prefix.
    EXPECT_EQ(token.rfind(config::kUserTokenPrefix, 0), 0u);
    EXPECT_EQ(session->ok("get_token")["token"], token);
    // The default is false, so an event without the field does not count as a valid token.
    session->waitForEvent([](const Json& event) {
        return event.value("type", "") == "UserTokenStatus" && event.value("isTokenValid", false);
    });
    EXPECT_EQ(session->ok("get_platform_user_info")["name"], "Dana Demo");
}

TEST_F(SimAccount, TheSecondFactorTakesTheCurrentTotpCodeOnce) {
    start();
    const Json challenge =
        session->ok("do_platform_user_login", credentials("mfa@drevik.example", "drevik-mfa-pass"));
    // With a second factor the password brings a challenge id instead of a token; the id ties the
    // code to this sign-in.
    ASSERT_TRUE(challenge["mfaId"].is_string());
    EXPECT_EQ(challenge["mfaTypes"], Json{"totp"});
    EXPECT_TRUE(session->ok("get_token")["token"].is_null()) << "not signed in before the code";

    const QString right = currentTotpCode(kSecret);
    // Moving the code by half its range always gives a different one: 123456 becomes 623456. A
    // result such as 42, from 500042, is padded to 000042 to keep six digits.
    const QString wrong =
        QString::number((right.toInt() + 500000) % 1000000).rightJustified(6, '0');
    const auto respond = [&](const QString& code) {
        return session->call("do_platform_user_response_mfa",
                             {{"mfaId", challenge["mfaId"]},
                              {"mfaType", "totp"},
                              {"mfaResponse", code.toStdString()}});
    };
    // A wrong code does not use up the challenge; the right one is accepted for the same id next.
    expectPlatformError(respond(wrong), "ERR_MFA_INVALID");
    // The code is computed again instead of reusing the earlier one, because the time step may
    // have changed since.
    const link::MethodAnswer accepted = respond(currentTotpCode(kSecret));
    ASSERT_FALSE(accepted.errorClass) << describe(accepted);
    EXPECT_TRUE(accepted.data["value"].is_string());
    EXPECT_EQ(session->ok("get_platform_user_info")["email"], "mfa@drevik.example");
    // The challenge ended with the successful sign-in, so even a current code is now answered with
    // ERR_MFA_EXPIRED.
    expectPlatformError(respond(currentTotpCode(kSecret)), "ERR_MFA_EXPIRED");
}

TEST_F(SimAccount, SingleSignOnCompletesWhenTheUserContinuesOnTheServicesPage) {
    start();
    // An account that signs in with a password has no single sign-on to start.
    expectPlatformError(
        session->call("do_platform_user_sso_login", {{"email", "demo@drevik.example"}}),
        "ERR_SSO_NOT_CONFIGURED");
    const Json sso = session->ok("do_platform_user_sso_login", {{"email", "sso@drevik.example"}});
    const std::string id = sso["ssoSessionId"];
    // Asking before the user has continued is no error: the answer is an empty object, so a client
    // can keep asking.
    EXPECT_TRUE(session->ok("do_platform_user_sso_get_token", {{"sessionID", id}}).empty());

    const QString page = QString::fromStdString(sso["redirectUri"]);
    const auto [status, body] = http("GET", page);
    EXPECT_EQ(status, 200);
    EXPECT_TRUE(body.contains("Continue"));
    EXPECT_TRUE(body.contains("sso@drevik.example"));
    // This request plays the part of the user pressing Continue; it completes the session whose id
    // is polled above and below.
    EXPECT_EQ(http("POST", page + "/continue").first, 200);
    EXPECT_EQ(http("POST", page + "/continue").first, 404) << "a session completes once";

    const Json done = session->ok("do_platform_user_sso_get_token", {{"sessionID", id}});
    EXPECT_TRUE(done["value"].is_string());
    EXPECT_EQ(session->ok("get_platform_user_info")["email"], "sso@drevik.example");
    // The token is handed out once. After that both the session id and its page are gone.
    expectPlatformError(session->call("do_platform_user_sso_get_token", {{"sessionID", id}}),
                        "ERR_SSO_SESSION_INVALID");
    EXPECT_EQ(http("GET", page).first, 404);
}

TEST_F(SimAccount, PastedTokensSignInAsTheUserOrTheDeviceTheyName) {
    start();
    // The prefix alone is not enough. This refusal is of class sdk with a numeric code, so
    // expectPlatformError does not fit here.
    const link::MethodAnswer bogus =
        session->call("set_token", {{"token", std::string(config::kUserTokenPrefix) + "madeUp"}});
    ASSERT_TRUE(bogus.errorClass);
    EXPECT_EQ(*bogus.errorClass, link::RPCErrorClass::sdk);
    EXPECT_EQ(bogus.data["code"], 3030);

    // Blanks around a pasted token are dropped, as the stored value below shows.
    session->ok("set_token", {{"token", " dvcDemoWorkstationToken "}});
    EXPECT_EQ(session->ok("get_token")["token"], "dvcDemoWorkstationToken");
    EXPECT_EQ(session->ok("get_device_current")["deviceInfo"]["name"], "Demo Workstation");
    // A device token is a valid sign-in but names no user, so the answer differs from the
    // ERR_AUTH_REQUIRED given without a sign-in.
    expectPlatformError(session->call("get_platform_user_info"), "ERR_USER_NOT_FOUND");

    // A user token the platform issued is accepted when pasted.
    session->signIn();
    const std::string userToken = session->ok("get_token")["token"];
    // Replacing the user token by another does not revoke it, so it can be set again on the next
    // line. Only the logout below ends it.
    session->ok("set_token", {{"token", "dvcDemoWorkstationToken"}});
    session->ok("set_token", {{"token", userToken}});
    EXPECT_EQ(session->ok("get_platform_user_info")["email"], "demo@drevik.example");

    // Signing out revokes it: the platform refuses it from then on.
    session->ok("do_platform_user_logout");
    EXPECT_TRUE(session->ok("get_token")["token"].is_null());
    EXPECT_TRUE(session->call("set_token", {{"token", userToken}}).errorClass);
    // After the logout no token is stored, and each of these procedures has to refuse for that
    // reason. The route request is given a full body, so that the refusal is about the sign-in.
    for (const auto& [procedure, body] :
         std::vector<std::pair<const char*, Json>>{{"get_platform_user_info", Json::object()},
                                                   {"get_nodes_list", {{"type", "pu"}}},
                                                   {"get_user_services_accesses", Json::object()},
                                                   {"do_route_start",
                                                    {{"mode", "privacy"},
                                                     {"routeConstraint",
                                                      {{"pu1", nullptr},
                                                       {"pu2", nullptr},
                                                       {"ps1", nullptr},
                                                       {"ps2", nullptr},
                                                       {"pr", nullptr}}}}}}) {
        SCOPED_TRACE(procedure);
        expectPlatformError(session->call(procedure, body), "ERR_AUTH_REQUIRED");
    }
}

TEST_F(SimAccount, AnInvalidatedTokenIsReportedAndRefused) {
    start();
    // The control channel answers in text. Before a sign-in there is nothing to invalidate, and
    // that is reported as an error.
    EXPECT_EQ(sim.control("invalidate-token"), "error: no token is stored");
    session->signIn();
    const std::string token = session->ok("get_token")["token"];
    ASSERT_EQ(sim.control("invalidate-token"), "ok");
    // The default is true here, so an event without the field is not taken for an invalid token,
    // and the report of the valid token from signing in does not match either.
    session->waitForEvent([](const Json& event) {
        return event.value("type", "") == "UserTokenStatus" &&
               event.value("isTokenValid", true) == false;
    });
    EXPECT_EQ(session->ok("get_token")["token"], token) << "the service still holds it";
    // The verification itself succeeds and carries the verdict in result, while a call that needs
    // the user fails.
    EXPECT_EQ(session->ok("do_verify_user_token")["result"], false);
    expectPlatformError(session->call("get_platform_user_info"), "ERR_AUTH_REQUIRED");
}

TEST_F(SimAccount, ATokenExpiresAfterItsLifetime) {
    // Nothing invalidates the token in this test; the short lifetime alone must lead to the same
    // event and the same refusal.
    start({"--token-lifetime", "1"});
    session->signIn();
    session->waitForEvent([](const Json& event) {
        return event.value("type", "") == "UserTokenStatus" &&
               event.value("isTokenValid", true) == false;
    });
    expectPlatformError(session->call("get_platform_user_info"), "ERR_AUTH_REQUIRED");
}

TEST_F(SimAccount, ExtraServicesFollowTheDemoOnesEachWithAnIdAndAddressOfItsOwn) {
    start({"--extra-services", "300"});
    session->signIn();
    const Json list = session->ok("get_user_services_accesses")["list"];
    // Five demo services come first, at 0 to 4, so the 300 extra ones take 5 to 304 and Service n
    // is found at index n + 4.
    ASSERT_EQ(list.size(), 305u);
    EXPECT_EQ(list[0]["nickname"], "Team Wiki");
    EXPECT_EQ(list[5]["nickname"], "Service 1");
    EXPECT_EQ(list[304]["nickname"], "Service 300");
    std::set<std::string> ids;
    std::set<std::string> addresses;
    // A set keeps equal values once, so a set as large as the list proves that no id and no
    // address occurs twice.
    for (const Json& service : list) {
        ids.insert(service["_id"].get<std::string>());
        addresses.insert(service["publicIP"].get<std::string>());
        EXPECT_EQ(service["_id"].get<std::string>().size(), 24u);
    }
    EXPECT_EQ(ids.size(), list.size());
    EXPECT_EQ(addresses.size(), list.size());
    EXPECT_TRUE(list[304]["status"]["active"].get<bool>());
}

}  // namespace
}  // namespace drevik::simtest
