/*
 * Handles the requests of the platform account: signing in and out, and asking who is signed in.
 * Password, second-factor and single sign-on requests all end in signedIn, which issues a token
 * and stores it in the session, while setToken stores a token the client already has. A second
 * factor or single sign-on takes two steps: the first answers an id, and the client returns with
 * it. The registered handlers capture this object, so it must outlive their use by the router.
 */
#include "sim/procedures/AccountProcedures.h"

#include <QDateTime>
#include <QString>

#include "runtime/log/Logger.h"
#include "sim/RequestBody.h"
#include "sim/account/DemoAccounts.h"
#include "sim/account/MfaChallenges.h"
#include "sim/account/PlatformSession.h"
#include "sim/account/SsoSessions.h"
#include "sim/account/SsoWebPage.h"
#include "sim/account/TokenRegistry.h"
#include "sim/account/Totp.h"
#include "sim/catalogue/OrganisationServices.h"

namespace drevik::sim {

namespace {
// Shared by the unknown e-mail and the wrong password, so the reply does not reveal which of the
// two it was.
SimReply incorrect() {
    return SimReply::platform("ERR_USER_EMAIL_PASSWORD_INCORRECT", "Incorrect email or password.");
}
}  // namespace

void AccountProcedures::registerIn(ProcedureRouter& router) {
    router.addSync("do_platform_user_login",
                   [this](const Json& request) { return login(request); });
    router.addSync("do_platform_user_response_mfa",
                   [this](const Json& request) { return respondMfa(request); });
    router.addSync("do_platform_user_sso_login",
                   [this](const Json& request) { return ssoLogin(request); });
    router.addSync("do_platform_user_sso_get_token",
                   [this](const Json& request) { return ssoGetToken(request); });
    router.addSync("do_platform_user_logout", [this](const Json&) {
        if (!context_.session.logout()) {
            return stateNotStored();
        }
        log::logger().info("drevikd-sim: signed out of the platform");
        return SimReply::nothing();
    });
    router.addSync("do_platform_user_signup", [](const Json&) { return SimReply::nothing(); });
    router.addSync("do_verify_user_token", [this](const Json&) {
        Json answer = Json::object();
        // Having no identity is an answer here, result false, and not a refusal as in the handlers
        // that call requireSession.
        answer["result"] = context_.session.identity().has_value();
        return SimReply::success(std::move(answer));
    });
    router.addSync("set_token", [this](const Json& request) { return setToken(request); });
    router.addSync("get_token", [this](const Json&) {
        const std::string token = context_.session.storedToken();
        Json answer = Json::object();
        // A client sees JSON null, not an empty text, when no token is stored.
        answer["token"] = token.empty() ? Json(nullptr) : Json(token);
        return SimReply::success(std::move(answer));
    });
    router.addSync("get_platform_user_info", [this](const Json&) {
        // The identity is dereferenced unchecked below, so this test has to stay ahead of it.
        if (auto refused = requireSession(context_)) {
            return *refused;
        }
        const auto identity = context_.session.identity();
        // The subject is looked up as an account id only for a user token; any other kind leaves
        // the pointer null and gets the same reply as an unknown user.
        const DemoAccount* account =
            identity->kind == TokenKind::user ? context_.accounts.byId(identity->subject) : nullptr;
        if (account == nullptr) {
            return SimReply::platform("ERR_USER_NOT_FOUND", "The token names no user");
        }
        return SimReply::success(context_.accounts.userJson(*account));
    });
    router.addSync("get_device_current", [this](const Json&) {
        if (auto refused = requireSession(context_)) {
            return *refused;
        }
        // The counterpart of get_platform_user_info: a user token is refused here, as a device
        // token is there.
        if (context_.session.identity()->kind != TokenKind::device) {
            return SimReply::platform("ERR_USER_NOT_FOUND", "The token names no device");
        }
        Json answer = Json::object();
        answer["deviceInfo"] = context_.accounts.deviceJson();
        return SimReply::success(std::move(answer));
    });
    router.addSync("get_user_services_accesses", [this](const Json&) {
        if (auto refused = requireSession(context_)) {
            return *refused;
        }
        Json answer = Json::object();
        answer["list"] = context_.services.list();
        return SimReply::success(std::move(answer));
    });
}

// The last step of password, second-factor and single sign-on sign-in. The account is looked up
// again by id, since the later steps carry only the id between requests.
SimReply AccountProcedures::signedIn(const std::string& accountId) {
    const DemoAccount* account = context_.accounts.byId(accountId);
    if (account == nullptr) {
        return incorrect();
    }
    const auto token = context_.tokens.issue(*account);
    // The order of the test matters: store runs only when a token was issued. If either step
    // fails, the client gets an error and no token, so it does not hold one the session failed to
    // keep.
    if (!token || !context_.session.store(*token)) {
        return stateNotStored();
    }
    log::logger().info("drevikd-sim: " + account->email + " signed in");
    Json answer = Json::object();
    answer["value"] = *token;
    return SimReply::success(std::move(answer));
}

SimReply AccountProcedures::login(const Json& request) {
    const RequestBody body(request);
    const std::string email = body.text("email");
    const std::string password = body.text("password");
    const DemoAccount* account = context_.accounts.byEmail(email);
    if (account == nullptr || !context_.accounts.passwordMatches(*account, password)) {
        log::logger().info("drevikd-sim: a sign-in with a wrong e-mail or password");
        return incorrect();
    }
    // Tested after the password, so only a caller who knows the password learns that the account
    // is unverified.
    if (!account->verified) {
        return SimReply::platform("ERR_USER_NOT_VERIFIED",
                                  "Account have not yet verified, please check your inbox.");
    }
    // No token is issued yet. The answer carries the id of an open challenge, and respondMfa
    // finishes the sign-in when that id comes back with a right code.
    if (account->mfa) {
        Json answer = Json::object();
        answer["mfaId"] = context_.mfa.open(account->id);
        answer["mfaTypes"] = Json::array({"totp"});
        return SimReply::success(std::move(answer));
    }
    return signedIn(account->id);
}

SimReply AccountProcedures::respondMfa(const Json& request) {
    const RequestBody body(request);
    const std::string id = body.text("mfaId");
    const std::string type = body.text("mfaType");
    const std::string code = body.text("mfaResponse");
    // Refused before the challenge is touched, so an unsupported type is not counted as an answer
    // to it.
    if (type != "totp") {
        return SimReply::platform("ERR_VALIDATION", "Unsupported second factor: " + type);
    }
    // The code is checked against the current time first, and only the verdict goes to the
    // challenge store. The store then decides the outcome, so a right code alone does not sign in:
    // an expired challenge still ends in ERR_MFA_EXPIRED.
    const bool right = Totp::verify(context_.accounts.totpKey(), QString::fromStdString(code),
                                    QDateTime::currentSecsSinceEpoch());
    std::string accountId;
    switch (context_.mfa.answer(id, right, accountId)) {
        case MfaChallenges::Outcome::accepted:
            // accountId comes from the challenge and not from the request, so the client cannot
            // choose which account its code signs in.
            return signedIn(accountId);
        case MfaChallenges::Outcome::wrongCode:
            return SimReply::platform("ERR_MFA_INVALID", "Invalid code");
        case MfaChallenges::Outcome::expired:
            break;
    }
    return SimReply::platform("ERR_MFA_EXPIRED", "The second-factor challenge has expired");
}

SimReply AccountProcedures::ssoLogin(const Json& request) {
    const DemoAccount* account = context_.accounts.byEmail(RequestBody(request).text("email"));
    if (account == nullptr || !account->sso) {
        return SimReply::platform("ERR_SSO_NOT_CONFIGURED",
                                  "Your email is not configured to use SSO");
    }
    // Port 0 means the page is not being served. Testing it before the session is opened avoids
    // leaving a session behind that the user has no page to complete.
    if (context_.ssoPage.port() == 0) {
        return SimReply::sdk(SdkCode::connectivity_error,
                             "The single sign-on page is not available");
    }
    const std::string session = context_.sso.open(account->id);
    Json answer = Json::object();
    answer["ssoSessionId"] = session;
    answer["type"] = "saml";
    answer["redirectUri"] = context_.ssoPage.pageAddress(session);
    return SimReply::success(std::move(answer));
}

// Meant to be called repeatedly: while the session is pending the reply is a success without data,
// and the client asks again. Only a completed session goes on to collect and signedIn.
SimReply AccountProcedures::ssoGetToken(const Json& request) {
    const std::string id = RequestBody(request).text("sessionID");
    switch (context_.sso.state(id)) {
        case SsoSessions::State::unknown:
            return SimReply::platform("ERR_SSO_SESSION_INVALID",
                                      "Session expired. Please login again");
        case SsoSessions::State::pending:
            return SimReply::nothing();
        case SsoSessions::State::completed:
            break;
    }
    const auto account = context_.sso.collect(id);
    // If collect yields no account, the empty id is passed on and the refusal is left to the
    // lookup in signedIn.
    return signedIn(account.value_or(""));
}

SimReply AccountProcedures::setToken(const Json& request) {
    // Trimmed because pasted text often brings spaces or a line break along, which would make the
    // comparison fail.
    const std::string token =
        QString::fromStdString(RequestBody(request).text("token")).trimmed().toStdString();
    // A device token is recognised first and skips validate, which is asked only about other
    // tokens.
    const bool device = context_.accounts.isDeviceToken(token);
    if (!device && !context_.tokens.validate(token)) {
        log::logger().info("drevikd-sim: the platform refused a pasted token");
        return SimReply::sdk(SdkCode::platform_responded_error,
                             "The platform does not accept this token");
    }
    // The device session has to start before the token is stored; if it cannot, the platform
    // session keeps what it had.
    if (device && !context_.tokens.startDeviceSession(token)) {
        return stateNotStored();
    }
    if (!context_.session.store(token)) {
        return stateNotStored();
    }
    log::logger().info(std::string("drevikd-sim: signed in with a ") +
                       (device ? "device" : "user") + " token");
    // Unlike signedIn, no token is answered, as the client sent it.
    return SimReply::nothing();
}

}  // namespace drevik::sim
