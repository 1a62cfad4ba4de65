#pragma once

#include <QCoro/QCoroTask>
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "models/SSOSession.h"
#include "providers/SignInOutcome.h"

namespace drevik::providers {

class AppContext;

// The four ways of signing in, carried out at the service: e-mail and password, the second
// factor, single sign-on through the browser, and a pasted token. Each step returns what it came
// to; a step that signs in also reloads the user and moves to the access page. Nothing here
// touches a widget.
class SignInFlows {
public:
    // How long the single sign-on wait pauses between two questions that found no answer yet.
    static constexpr std::chrono::seconds kSsoPollInterval{2};

    explicit SignInFlows(AppContext& context) : context_(context) {}

    QCoro::Task<SignInOutcome> signInWithPassword(std::string email, std::string password);
    QCoro::Task<SignInOutcome> answerSecondFactor(std::string mfaId, std::string code);
    QCoro::Task<SignInOutcome> signInWithToken(std::string token);

    // Single sign-on, first step: the session whose address the browser opens, or the refusal.
    struct SsoStart {
        std::optional<models::SSOSession> session;
        SignInOutcome outcome;
    };
    QCoro::Task<SsoStart> startSingleSignOn(std::string email);
    // Second step: asks the service every poll interval until the platform signed the user in,
    // asks for a second factor, or refuses, for as long as `stillWanted` says so.
    QCoro::Task<SignInOutcome> awaitSingleSignOn(std::string sessionId,
                                                 std::function<bool()> stillWanted);

private:
    // Reloads whom the new token names and moves to the access page. Throws when the user does
    // not load. Static, like every step's use of the context after its first wait: the card that
    // owns these flows may be gone by then, the context is not.
    static QCoro::Task<void> finishSignIn(AppContext& context);

    AppContext& context_;
};

}  // namespace drevik::providers
