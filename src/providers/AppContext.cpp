/*
 * Builds the state objects one after another and takes them down in the opposite order. Their
 * constructors receive this context while it is still being filled, so the shared references and
 * timings are set first, and a constructor may use only the state objects created above its own:
 * the accessors of later ones would dereference a null pointer.
 */
#include "providers/AppContext.h"

#include "providers/AnonymisationPlatformProvider.h"
#include "providers/AnonymisationServiceProvider.h"
#include "providers/AppRouterProvider.h"
#include "providers/AuthProvider.h"
#include "providers/BrellocProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/InvisibleServiceProvider.h"
#include "providers/PageRefreshProvider.h"
#include "providers/TokenValidityProvider.h"
#include "providers/WebAuthenticationProvider.h"

namespace drevik::providers {

AppContext::AppContext(link::RPCClient& rpc, i18n::LocaleSettings& locale, AppTimings timings)
    : rpc_(rpc), locale_(locale), timings_(timings) {
    global_ = std::make_unique<GlobalProvider>(*this);
    router_ = std::make_unique<AppRouterProvider>(*this);
    auth_ = std::make_unique<AuthProvider>(*this);
    invisibleAccess_ = std::make_unique<InvisibleAccessProvider>(*this);
    invisibleService_ = std::make_unique<InvisibleServiceProvider>(*this);
    anonymisationPlatform_ = std::make_unique<AnonymisationPlatformProvider>(*this);
    anonymisationService_ = std::make_unique<AnonymisationServiceProvider>(*this);
    pageRefresh_ = std::make_unique<PageRefreshProvider>(*this);
    brelloc_ = std::make_unique<BrellocProvider>(*this);
    webAuthentication_ = std::make_unique<WebAuthenticationProvider>(*this);
    tokenValidity_ = std::make_unique<TokenValidityProvider>(*this);
}

AppContext::~AppContext() {
    // Goes first, while the state objects still exist. Left to member destruction, modes_ would
    // outlive them, because it is declared ahead of them.
    modes_.destroyKept();
    // A later object may still use an earlier one while it is being destroyed.
    tokenValidity_.reset();
    webAuthentication_.reset();
    brelloc_.reset();
    pageRefresh_.reset();
    anonymisationService_.reset();
    anonymisationPlatform_.reset();
    invisibleService_.reset();
    invisibleAccess_.reset();
    auth_.reset();
    router_.reset();
    global_.reset();
}

}  // namespace drevik::providers
