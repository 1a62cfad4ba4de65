#pragma once

#include <memory>

#include "providers/AppTimings.h"
#include "providers/ModeRegistry.h"

namespace drevik::i18n {
class LocaleSettings;
}
namespace drevik::link {
class RPCClient;
}

namespace drevik::providers {

class AnonymisationPlatformProvider;
class AnonymisationServiceProvider;
class AppRouterProvider;
class ApplicationEvents;
class AuthProvider;
class BrellocProvider;
class GlobalProvider;
class InvisibleAccessProvider;
class InvisibleServiceProvider;
class PageRefreshProvider;
class RootView;
class TokenValidityProvider;
class WebAuthenticationProvider;

// The app-wide state objects, created once in a fixed order and never replaced, and what they
// share: the service client, the texts and the timings. The application owns one and hands it to
// whoever needs a state object; tests build their own.
class AppContext {
public:
    AppContext(link::RPCClient& rpc, i18n::LocaleSettings& locale, AppTimings timings = {});
    ~AppContext();
    AppContext(const AppContext&) = delete;
    AppContext& operator=(const AppContext&) = delete;

    link::RPCClient& rpc() const { return rpc_; }
    i18n::LocaleSettings& locale() const { return locale_; }
    const AppTimings& timings() const { return timings_; }

    // The application object, which handles the token and data-consumption events; none until
    // it is set.
    ApplicationEvents* applicationEvents() const { return applicationEvents_; }
    void setApplicationEvents(ApplicationEvents* events) { applicationEvents_ = events; }
    // The window's root view, through which every alert is shown; none until the window exists.
    RootView* rootView() const { return rootView_; }
    void setRootView(RootView* view) { rootView_ = view; }

    GlobalProvider& global() const { return *global_; }
    AppRouterProvider& router() const { return *router_; }
    AuthProvider& auth() const { return *auth_; }
    InvisibleAccessProvider& invisibleAccess() const { return *invisibleAccess_; }
    InvisibleServiceProvider& invisibleService() const { return *invisibleService_; }
    AnonymisationPlatformProvider& anonymisationPlatform() const { return *anonymisationPlatform_; }
    AnonymisationServiceProvider& anonymisationService() const { return *anonymisationService_; }
    PageRefreshProvider& pageRefresh() const { return *pageRefresh_; }
    BrellocProvider& brelloc() const { return *brelloc_; }
    WebAuthenticationProvider& webAuthentication() const { return *webAuthentication_; }
    TokenValidityProvider& tokenValidity() const { return *tokenValidity_; }

    // The application's modes; the composition root registers them once, before the boot.
    ModeRegistry& modes() { return modes_; }
    const ModeRegistry& modes() const { return modes_; }

private:
    link::RPCClient& rpc_;
    i18n::LocaleSettings& locale_;
    AppTimings timings_;
    ApplicationEvents* applicationEvents_ = nullptr;
    RootView* rootView_ = nullptr;
    ModeRegistry modes_;

    // In creation order; destroyed in the reverse.
    std::unique_ptr<GlobalProvider> global_;
    std::unique_ptr<AppRouterProvider> router_;
    std::unique_ptr<AuthProvider> auth_;
    std::unique_ptr<InvisibleAccessProvider> invisibleAccess_;
    std::unique_ptr<InvisibleServiceProvider> invisibleService_;
    std::unique_ptr<AnonymisationPlatformProvider> anonymisationPlatform_;
    std::unique_ptr<AnonymisationServiceProvider> anonymisationService_;
    std::unique_ptr<PageRefreshProvider> pageRefresh_;
    std::unique_ptr<BrellocProvider> brelloc_;
    std::unique_ptr<WebAuthenticationProvider> webAuthentication_;
    std::unique_ptr<TokenValidityProvider> tokenValidity_;
};

}  // namespace drevik::providers
