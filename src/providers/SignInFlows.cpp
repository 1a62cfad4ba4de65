/*
 * Signs a user in over RPC and turns whatever happens into a SignInOutcome. A password or single
 * sign-on answer may carry the id of a pending sign-in, which the caller then passes to
 * answerSecondFactor; every successful path ends in finishSignIn. The public steps copy the
 * context reference into a local before their first wait and do not touch the object after it. The
 * type and code of an exception decide whether the form is kept, started over or left waiting.
 */
#include "providers/SignInFlows.h"

#include <QCoro/QCoroTimer>

#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "link/api/DrevikAPIException.h"
#include "link/api/DrevikSDKException.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/AuthProvider.h"
#include "providers/NavigateError.h"
#include "runtime/log/Logger.h"

namespace drevik::providers {

using link::DrevikAPIError;
using link::DrevikAPIException;
using link::DrevikSDKError;
using link::DrevikSDKException;

QCoro::Task<void> SignInFlows::finishSignIn(AppContext& context) {
    const bool loaded = co_await context.auth().reloadUser();
    // The throw lands in the handlers of the calling step, so each step reacts in its own way: the
    // password step refuses with the unknown-error text, while the second factor step starts over.
    if (!loaded) {
        throw DrevikAPIException(DrevikAPIError::ERR_UNKNOWN, "The signed-in user did not load");
    }
    // The user is loaded by now, so a refused navigation is only logged and the sign-in still
    // counts as done.
    try {
        context.router().navigateTo(context.modes().home().mode);
    } catch (const providers::NavigateError& refused) {
        log::logger().warning(std::string("After sign-in: ") + refused.what());
    }
}

QCoro::Task<SignInOutcome> SignInFlows::signInWithPassword(std::string email,
                                                           std::string password) {
    // The coroutine runs up to its first wait during the call itself, so context_ is read here
    // while the object still exists.
    AppContext& context = context_;
    const auto texts = context.locale().translations();
    try {
        const link::PlatformSigninResponse answer =
            co_await context.rpc().userSignin(std::move(email), std::move(password));
        // The password was right but is not enough: finishSignIn must not run yet, because the
        // sign-in completes only once answerSecondFactor has sent the code for this id.
        if (answer.mfaId) {
            co_return SignInOutcome::needsCode(*answer.mfaId);
        }
        co_await finishSignIn(context);
        co_return SignInOutcome::signedIn();
    } catch (const DrevikAPIException& refused) {
        // One code means wrong credentials; every other one, including the ERR_UNKNOWN thrown by
        // finishSignIn, gets the general text. Both are refusals, so the user can correct the
        // input and try again.
        co_return SignInOutcome::refused(refused.code() ==
                                                 DrevikAPIError::ERR_USER_EMAIL_PASSWORD_INCORRECT
                                             ? texts.error().incorrectEmailOrPassword()
                                             : texts.error().unknownErrorPleaseTryAgain());
    } catch (const DrevikSDKException& failed) {
        log::logger().error(std::string("Password sign-in failed: ") + failed.what());
        co_return SignInOutcome::refused(failed.code() == DrevikSDKError::platform_responded_error
                                             ? texts.error().incorrectEmailOrPassword()
                                             : texts.error().unknownErrorPleaseTryAgain());
    } catch (const std::exception& other) {
        log::logger().error(std::string("Password sign-in failed: ") + other.what());
    }
    // Reached only from the last handler, after a failure that is neither a platform refusal nor
    // an SDK error; this one resets the form.
    co_return SignInOutcome::startOver(texts.error().incorrectEmailOrPassword());
}

QCoro::Task<SignInOutcome> SignInFlows::answerSecondFactor(std::string mfaId, std::string code) {
    AppContext& context = context_;
    const auto texts = context.locale().translations();
    try {
        co_await context.rpc().userResponseMFA(std::move(mfaId), std::move(code));
        co_await finishSignIn(context);
        co_return SignInOutcome::signedIn();
    } catch (const DrevikAPIException& refused) {
        // A mistyped code keeps the pending sign-in, and the user may enter another. Any other
        // refusal falls through to the end and sends the user back to the password form.
        if (refused.code() == DrevikAPIError::ERR_MFA_INVALID) {
            co_return SignInOutcome::refused(texts.landingPage().mfa().invalidCodePleaseTryAgain());
        }
        log::logger().error(std::string("Second factor failed: ") + refused.what());
    } catch (const std::exception& other) {
        log::logger().error(std::string("Second factor failed: ") + other.what());
    }
    co_return SignInOutcome::startOver(texts.landingPage().mfa().pleaseLoginAgain());
}

QCoro::Task<SignInOutcome> SignInFlows::signInWithToken(std::string token) {
    AppContext& context = context_;
    const auto texts = context.locale().translations();
    // An empty token is answered here, before setToken could hand it to the service.
    if (token.empty()) {
        co_return SignInOutcome::refused(texts.landingPage().token().pleaseEnterAValidToken());
    }
    try {
        co_await context.rpc().setToken(std::move(token));
        co_await finishSignIn(context);
        co_return SignInOutcome::signedIn();
    } catch (const DrevikSDKException& failed) {
        // An SDK error is taken as the service turning the token down, so the token form stays
        // open. Other failures leave the token form through startOver.
        log::logger().error(std::string("Token sign-in failed: ") + failed.what());
        co_return SignInOutcome::refused(texts.landingPage().token().invalidTokenPleaseTryAgain());
    } catch (const std::exception& other) {
        log::logger().error(std::string("Token sign-in failed: ") + other.what());
    }
    co_return SignInOutcome::startOver(texts.landingPage().mfa().pleaseLoginAgain());
}

namespace {

// Words a platform refusal for both single sign-on steps. Codes without a text of their own share
// the default one.
QString ssoRefusalText(const i18n::Translations& texts, DrevikAPIError code) {
    const auto sso = texts.landingPage().sso();
    switch (code) {
        case DrevikAPIError::ERR_SSO_NOT_CONFIGURED:
            return sso.yourEmailIsNotConfiguredToUseSso();
        case DrevikAPIError::ERR_SSO_SESSION_INVALID:
            return sso.sessionExpiredPleaseLoginAgain();
        default:
            return sso.unknownResponsePleaseLoginAgain();
    }
}

}  // namespace

QCoro::Task<SignInFlows::SsoStart> SignInFlows::startSingleSignOn(std::string email) {
    AppContext& context = context_;
    try {
        models::SSOSession session = co_await context.rpc().userSSOLogin(std::move(email));
        // A session comes with the outcome "nothing", a refusal comes without a session, and any
        // other failure gives neither. The caller therefore has to test the session before it
        // starts awaitSingleSignOn.
        co_return SsoStart{std::move(session), SignInOutcome::nothing()};
    } catch (const DrevikAPIException& refused) {
        co_return SsoStart{std::nullopt, SignInOutcome::refused(ssoRefusalText(
                                             context.locale().translations(), refused.code()))};
    } catch (const std::exception& other) {
        // Left waiting: "Cancel" ends it.
        log::logger().error(std::string("Single sign-on failed: ") + other.what());
    }
    co_return SsoStart{std::nullopt, SignInOutcome::nothing()};
}

QCoro::Task<SignInOutcome> SignInFlows::awaitSingleSignOn(std::string sessionId,
                                                          std::function<bool()> stillWanted) {
    AppContext& context = context_;
    try {
        // Asked before each question, so also after each pause: a cancelled wait ends without a
        // further request.
        while (stillWanted()) {
            // The id is passed without a move because each round needs it again.
            const link::SSOGetTokenResponse answer =
                co_await context.rpc().userSSOGetToken(sessionId);
            // The user may have cancelled while the question was under way. Checking again keeps a
            // late answer from loading the user and changing the page.
            if (!stillWanted()) {
                break;
            }
            // No answer yet: pause for kSsoPollInterval, then go round again. A browser sign-in
            // that takes 7 seconds is thus found by about the fifth question, asked some 8 seconds
            // in plus the time the calls take.
            if (!answer.signinResponse) {
                co_await QCoro::sleepFor(kSsoPollInterval);
                continue;
            }
            if (answer.signinResponse->value) {
                // Has its own handler because a failure here comes after the platform's yes.
                // Without it, the exception from finishSignIn would reach the outer handler and be
                // worded as a single sign-on refusal.
                try {
                    co_await finishSignIn(context);
                    co_return SignInOutcome::signedIn();
                } catch (const std::exception& error) {
                    log::logger().error(std::string("Single sign-on could not finish: ") +
                                        error.what());
                    co_return SignInOutcome::refused({});
                }
            }
            if (answer.signinResponse->mfaId) {
                co_return SignInOutcome::needsCode(*answer.signinResponse->mfaId);
            }
        }
    } catch (const DrevikAPIException& refused) {
        co_return SignInOutcome::refused(
            ssoRefusalText(context.locale().translations(), refused.code()));
    } catch (const std::exception& other) {
        // Left waiting: "Cancel" ends it.
        log::logger().error(std::string("Single sign-on failed: ") + other.what());
    }
    co_return SignInOutcome::nothing();
}

}  // namespace drevik::providers
