/*
 * Reacts to an invalid token by alerting the user and then either leaving the current mode running
 * or signing out. The mode is asked from the service at that moment, and its entry decides between
 * the two. Signing out stops the routes first and moves to the sign-in page last. The flag behind
 * tokenChanged() is raised at the end on both paths.
 */
#include "providers/TokenValidityProvider.h"

#include <QCoro/QCoroTimer>

#include "i18n/LocaleSettings.h"
#include "link/RPCClient.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/AuthProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/RootView.h"
#include "runtime/Detached.h"

namespace drevik::providers {

using models::ApplicationMode;

TokenValidityProvider::TokenValidityProvider(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void TokenValidityProvider::setTokenChanged(bool value) {
    if (changed_ != value) {
        changed_ = value;
        emit changed();
    }
}

QCoro::Task<void> TokenValidityProvider::checkTokenValidity(RootView& rootView) {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    // Token events also come when nothing is wrong or nobody is signed in; then there is no alert
    // and the flag stays as it is.
    if (context_.global().isTokenValid() || context_.auth().status() != AuthStatus::loggedIn) {
        co_return;
    }
    rootView.showAlert(context_.locale()
                           .translations()
                           .anonymisationPlatform()
                           .unableToValidateTokenPleaseTryLoggingInAgain());
    const bool bypass = co_await wanted(bypassTokenCheck());
    if (!bypass) {
        co_await wanted(signout());
    }
    setTokenChanged(true);
}

QCoro::Task<bool> TokenValidityProvider::bypassTokenCheck() {
    const ApplicationMode mode = co_await context_.rpc().getApplicationMode();
    // A mode without an entry gives null and counts as one that does not keep its routes, so the
    // user is signed out.
    const ModeEntry* entry = context_.modes().forMode(mode);
    co_return entry && entry->keepsRoutesWithInvalidToken;
}

QCoro::Task<void> TokenValidityProvider::signout() {
    const runtime::Epoch::Ticket wanted = epoch_.ticket();
    co_await wanted(context_.rpc().stopAllRoutes());
    context_.invisibleAccess().clearInvisibleAccess();
    // Looked at only after stopAllRoutes has answered: with nothing active any more, the sign-in
    // page comes up without the extra wait.
    const GlobalProvider& global = context_.global();
    if (global.accessRoute() || global.isAnyServiceActive() ||
        global.isAnyAnonymisationPlatformRouteActive() || global.isAnyRouteActive()) {
        // The stops were asked for; their route events get a moment to land before sign-in
        // shows.
        co_await wanted(QCoro::sleepFor(context_.timings().signOutWait));
    }
    // The client is signed out whatever the service answers to the logout.
    runtime::runDetached(context_.auth().logout(), "logout");
    context_.auth().setStatus(AuthStatus::loggedOut);
    context_.router().navigateTo(ShellPage::signin, true);
}

}  // namespace drevik::providers
