/*
 * Drives the application's life against the service: boot, failure handling, timed reboot and
 * close. boot() runs a chain of requests that ends on a page, while a failure goes to failBoot(),
 * which either lands on the sign-in screen or sets a status text and asks for a delayed reboot. A
 * lost link reaches the same delayed reboot through setAppCrash(), and reboot() clears the
 * per-connection state before calling boot() again. Tickets from boots_ keep an overtaken boot
 * from acting, and rebootScheduled_ folds several reboot requests into one. closeApplication()
 * works on the separate lifetime_ epoch, so a reboot does not cancel a close.
 */
#include "app/DrevikApplication.h"

#include <QStringList>
#include <QTimer>

#include <algorithm>

#include <QCoro/QCoroTimer>

#include "app/ApplicationModes.h"
#include "config/BuildConfig.h"
#include "i18n/LocaleSettings.h"
#include "link/LinkClosedError.h"
#include "link/OneShot.h"
#include "link/RPCClient.h"
#include "link/api/DrevikAPIException.h"
#include "link/api/DrevikSDKException.h"
#include "models/TokenType.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/AuthProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/ModeController.h"
#include "providers/PageRefreshProvider.h"
#include "providers/RootView.h"
#include "providers/TokenValidityProvider.h"
#include "runtime/Detached.h"
#include "runtime/log/Logger.h"

namespace drevik::app {

using link::DrevikAPIError;
using link::DrevikSDKError;
using models::ApplicationMode;
using providers::AppRoute;
using providers::AuthStatus;
using providers::ShellPage;

namespace {

// Platform refusals that a new sign-in can mend: the boot lands on the sign-in screen.
bool sendsToSignIn(DrevikAPIError code) {
    // A code not listed here gives false, and failBoot() then shows its text and tries again later
    // instead of asking for a sign-in.
    switch (code) {
        case DrevikAPIError::ERR_UNKNOWN:
        case DrevikAPIError::ERR_USER_NOT_PERMITTED:
        case DrevikAPIError::ERR_AUTH_REQUIRED:
        case DrevikAPIError::ERR_MFA_INVALID:
        case DrevikAPIError::ERR_MFA_EXPIRED:
        case DrevikAPIError::ERR_USER_NOT_FOUND:
        case DrevikAPIError::ERR_USER_NOT_VERIFIED:
        case DrevikAPIError::ERR_USER_EMAIL_PASSWORD_INCORRECT:
        case DrevikAPIError::ERR_USER_NOT_ACCEPTED_TERMS:
        case DrevikAPIError::ERR_SSO_NOT_CONFIGURED:
        case DrevikAPIError::ERR_SSO_SESSION_INVALID:
            return true;
        default:
            return false;
    }
}

}  // namespace

DrevikApplication::DrevikApplication(i18n::LocaleSettings& locale, providers::AppTimings timings,
                                     QObject* parent)
    : QObject(parent),
      locale_(locale),
      timings_(timings),
      rpc_(std::make_unique<link::RPCClient>()),
      context_(std::make_unique<providers::AppContext>(*rpc_, locale, timings)) {
    context_->setApplicationEvents(this);
    // boot() falls back on modes().home(), so the modes have to be registered before the first
    // boot.
    registerApplicationModes(*context_, config::IS_ANONYMISATION_PLATFORM_SUPPORT());
    // Platform errors without a message read in the user's language.
    rpc_->setErrorTexts([&locale](std::string_view keyPath) {
        // The lookup runs when an error needs its text, so a language changed since construction
        // is respected. The locale is held by reference and has to outlive the client.
        if (const auto text = locale.translations().lookup(keyPath)) {
            return text->text().toStdString();
        }
        return link::englishErrorText(keyPath);
    });
    // The client resets itself right after this, dropping the subscribers of the lost link.
    connect(rpc_.get(), &link::RPCClient::linkLost, this, &DrevikApplication::setAppCrash);
}

DrevikApplication::~DrevikApplication() {
    // Members are destroyed after this body, so the context is still alive here and lets go of
    // this object before it is gone.
    context_->setApplicationEvents(nullptr);
}

QCoro::Task<void> DrevikApplication::boot(providers::RootView& rootView) {
    rootView_ = &rootView;
    // A boot that a reboot overtook must not act any more.
    boots_.advance();
    // Taken after advance(), so the ticket belongs to this boot and those of earlier boots no
    // longer count. Every request awaited below goes through it.
    const runtime::Epoch::Ticket wanted = boots_.ticket();
    link::RPCClient& rpc = *rpc_;
    providers::AppContext& context = *context_;

    std::exception_ptr failure;
    try {
        co_await wanted(rpc.start());
        const models::SDKConfig sdkConfig = co_await wanted(rpc.getSDKConfig());
        log::setTimestampEnabled(sdkConfig.isEnableDatetimeLog);
        // Beside the boot: the pages follow the stored choice once it is read.
        runtime::runDetached(context.pageRefresh().restore(), "reading the refresh period");

        const link::ServiceInfo info = co_await wanted(rpc.getServiceInfo());
        // Its build check has run before this returns; the rest goes on beside the boot.
        runtime::runDetached(context.global().init(info), "GlobalProvider.init");
        if (context.global().buildMismatch()) {
            // A service of another build: nothing is retried until the user restarts it.
            co_return;
        }

        const std::optional<std::string> token = co_await wanted(rpc.getToken());
        providers::AuthProvider& auth = context.auth();
        const bool verified = co_await wanted(auth.verifyToken(token));
        // Has to come before checkVersion(): the upgrade test below reads the same status, and
        // setting loggedIn afterwards would overwrite an upgrade verdict.
        if (verified) {
            // The check loaded whom the token just read names: nothing to read a second time.
            auth.setStatus(AuthStatus::loggedIn);
        }
        co_await wanted(auth.checkVersion());
        if (auth.status() == AuthStatus::mustUpgrade ||
            auth.status() == AuthStatus::ignoreUpgrade) {
            landOn(ShellPage::signin);
            co_return;
        }
        // A missing and an empty token both mean signed out. The test follows the version check,
        // so an upgrade verdict is handled for signed-out users too.
        if (!token || token->empty()) {
            auth.init(std::nullopt);
            landOn(ShellPage::signin);
            co_return;
        }
        if (verified) {
            auth.init(auth.signedIn());
        } else {
            // A token that failed the check is not dropped at once: its kind decides whether the
            // service is asked for a user or a device. If that request throws, failBoot() chooses
            // between the sign-in screen and a retry.
            switch (models::checkTokenType(*token)) {
                case models::TokenType::userToken: {
                    models::DrevikUser user = co_await wanted(rpc.getCurrentUser());
                    auth.init(std::move(user));
                    break;
                }
                case models::TokenType::deviceToken: {
                    models::DrevikDeviceInfo device = co_await wanted(rpc.getCurrentDevice());
                    auth.init(std::move(device));
                    break;
                }
                case models::TokenType::unknown:
                    auth.init(std::nullopt);
                    landOn(ShellPage::signin);
                    co_return;
            }
        }

        // With no route running the home mode opens. Otherwise the service is asked for its mode,
        // so the page matches the route already active.
        if (!context.global().isAnyRouteActive()) {
            landOn(context.modes().home().mode);
            co_return;
        }
        const ApplicationMode mode = co_await wanted(rpc.getApplicationMode());
        const providers::ModeEntry* entry = context.modes().forMode(mode);
        // A mode the service reports but no entry is registered for gives a null entry, and the
        // home mode opens instead.
        landOn(entry ? entry->mode : context.modes().home().mode);
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure of an overtaken boot is dropped, since its status text or reboot would disturb
    // the newer boot.
    if (failure && wanted.stillWanted()) {
        failBoot(failure);
    }
}

void DrevikApplication::landOn(AppRoute route) {
    context_->router().navigateTo(route);
}

void DrevikApplication::failBoot(std::exception_ptr error) {
    providers::GlobalProvider& global = context_->global();
    const auto texts = locale_.translations();
    const auto toSignIn = [this] {
        context_->auth().init(std::nullopt);
        try {
            // A refusal is caught right here because toSignIn runs inside the catch blocks below,
            // where the sibling handlers would not see it and it would escape from boot().
            context_->router().navigateTo(ShellPage::signin);
        } catch (const std::exception& refused) {
            log::logger().error(std::string("Cannot show the sign-in screen: ") + refused.what());
        }
    };
    try {
        // Rethrown to sort the failure by type. The sign-in branches schedule no reboot, as the
        // next step is the user's; the others do.
        std::rethrow_exception(error);
    } catch (const link::DrevikSDKException& sdk) {
        switch (sdk.code()) {
            case DrevikSDKError::connectivity_error:
                global.setStatus(texts.error().networkErrorPleaseCheckYourInternetConnection());
                delayedReboot();
                break;
            case DrevikSDKError::permission_error:
            case DrevikSDKError::platform_responded_error:
                toSignIn();
                break;
            default:
                global.setStatus(
                    texts.error().errorPleaseTryAgainLater(link::toString(sdk.code())));
                delayedReboot();
                break;
        }
    } catch (const link::DrevikAPIException& api) {
        if (sendsToSignIn(api.code())) {
            log::logger().error("User permission error: " + api.toString());
            toSignIn();
        } else {
            global.setStatus(texts.error().errorPleaseTryAgainLater(link::toString(api.code())));
            delayedReboot();
        }
    } catch (const link::LinkClosedError& lost) {
        // The link dropped under the boot: the lost-connection text already shows and a reboot
        // is on its way; a second text would hide why.
        log::logger().error(std::string("The boot lost its link: ") + lost.what());
        delayedReboot();
    } catch (...) {
        std::string what = "unknown error";
        try {
            // Throws the exception in hand once more to reach its what(). Something not derived
            // from std::exception keeps the text "unknown error".
            throw;
        } catch (const std::exception& other) {
            what = other.what();
        } catch (...) {
        }
        log::logger().error("Exception on application boot: " + what);
        global.setStatus(QStringList{texts.error().cannotConnectToDrevikdService(), QString(),
                                     texts.error().pleaseCheckTheDrevikWindowsServiceRuns()}
                             .join('\n'));
        delayedReboot();
    }
}

void DrevikApplication::delayedReboot() {
    // A lost link and the boot it broke both ask for a reboot; one is enough.
    if (rebootScheduled_) {
        return;
    }
    rebootScheduled_ = true;
    QTimer::singleShot(timings_.rebootDelay, this, [this] {
        // Cleared before reboot(), because the new boot may itself ask for another one. With the
        // flag still set that request would be swallowed and the retries would stop.
        rebootScheduled_ = false;
        reboot();
    });
}

void DrevikApplication::reboot() {
    rpc_->reset();
    providers::AppContext& context = *context_;
    context.global().reset();
    context.router().reset();
    context.auth().reset();
    for (const providers::ModeEntry& mode : context.modes().entries()) {
        mode.controller->reset();
    }
    // Before the first boot() there is no root view, and the call ends with the resets.
    if (rootView_) {
        runtime::runDetached(boot(*rootView_), "boot");
    }
}

void DrevikApplication::setAppCrash() {
    context_->global().setAppCrash();
    // No dialog may act on a link that no longer exists.
    if (rootView_) {
        rootView_->closeDialogsAboveRoot();
    }
    delayedReboot();
}

QString DrevikApplication::dataConsumptionText(const i18n::LocaleSettings& locale,
                                               link::ConsumptionThreshold threshold,
                                               double monthlyPercent) {
    // One decimal, rounded: 83.456 reads "83.5" and 100 reads "100.0".
    const QString percent = QString::number(monthlyPercent, 'f', 1);
    const auto texts = locale.translations().dataConsumption();
    switch (threshold) {
        case link::ConsumptionThreshold::exceeded:
            return texts.youveExceededYourMonthlyDataLimit(percent);
        case link::ConsumptionThreshold::severly_exceeded:
            return texts.youveSignificantlyExceededYourMonthlyDataLimit(percent);
        // These levels share the plain "used" text below the switch.
        case link::ConsumptionThreshold::normal:
        case link::ConsumptionThreshold::warning:
        case link::ConsumptionThreshold::critical:
            break;
    }
    return texts.youveUsedPercentOfYourMonthlyDataLimit(percent);
}

QCoro::Task<void> DrevikApplication::handleDataConsumptionNotify(
    link::ConsumptionThreshold threshold, double monthlyPercent) {
    if (rootView_) {
        rootView_->showAlert(dataConsumptionText(locale_, threshold, monthlyPercent));
    }
    co_return;
}

QCoro::Task<void> DrevikApplication::handleTokenValidity() {
    if (rootView_) {
        co_await context_->tokenValidity().checkTokenValidity(*rootView_);
    }
}

namespace {

// Asks the service to stop every route and reports, success or not, once the asking is over.
QCoro::Task<void> stopEveryRoute(link::RPCClient& rpc, link::OneShot<bool> over) {
    try {
        co_await rpc.stopAllRoutes();
    } catch (...) {
        // Completed before the rethrow, so closeApplication() does not sit out its limit after a
        // failed request. The exception still goes on to runDetached.
        over.complete(false);
        throw;
    }
    over.complete(true);
}

}  // namespace

QCoro::Task<void> DrevikApplication::closeApplication() {
    // Taken from lifetime_ and not boots_, so a boot starting during the close leaves this work
    // wanted.
    const runtime::Epoch::Ticket wanted = lifetime_.ticket();
    const link::OneShot<bool> stopsOver;
    runtime::runDetached(stopEveryRoute(*rpc_, stopsOver), "stopAllRoutes");
    co_await wanted(QCoro::sleepFor(timings_.closeGrace));
    // The grace has passed in full by now, even if the answer came early. The timer covers only
    // the rest of the limit: a grace of 1000 ms and a limit of 5000 ms leave 4000 ms, and a limit
    // shorter than the grace gives 0 instead of a negative delay.
    if (!stopsOver.isDone()) {
        // Stopping the link now would drop stops not yet sent and leave routes running with
        // nobody to see them; a service that never answers still lets the process end.
        QTimer::singleShot(
            std::max(timings_.closeStopLimit - timings_.closeGrace, std::chrono::milliseconds{0}),
            this, [stopsOver] { stopsOver.complete(false); });
        co_await stopsOver;
        // The wait above is not wrapped in the ticket, so the check is made by hand before any
        // member is touched again.
        wanted.throwIfAbandoned();
    }
    // Reached whether the stops succeeded, failed or ran out of time. The link is stopped before
    // finished() tells listeners that the process may end.
    rpc_->stop();
    emit finished();
}

}  // namespace drevik::app
