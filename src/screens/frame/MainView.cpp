/*
 * Ties the bars and the page stack to the application's state. Changes of the routes, the router,
 * the user or the language lead to refresh and refreshUser, which read that state afresh. Input
 * goes the other way: choose and handleMenuItem ask the router to navigate or open a dialog, and
 * the shown page follows when the router reports the change. Signing out and opening the web users
 * run as detached coroutines, which hold the view through a QPointer because it may be gone when
 * they resume.
 */
#include "screens/frame/MainView.h"

#include <QPointer>

#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "components/kit/ChangeLanguageDialog.h"
#include "components/kit/KitAssets.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/AuthProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/NavigateError.h"
#include "providers/RootView.h"
#include "providers/TokenValidityProvider.h"
#include "providers/WebAuthenticationProvider.h"
#include "runtime/Detached.h"
#include "screens/common/ScreenLinks.h"
#include "screens/frame/DVSidebar.h"
#include "screens/frame/DVTopbar.h"
#include "screens/frame/LayoutMain.h"
#include "screens/logs/AuditLogDialog.h"
#include "screens/settings/LogsDialog.h"
#include "screens/settings/SettingsDialog.h"
#include "screens/webauth/WebAuthenticationSettings.h"

namespace drevik::screens {

using providers::AppRoute;
using providers::ShellPage;

namespace {
constexpr const char* kProfilePath = "/dashboard/profile/";
}  // namespace

MainView::MainView(providers::AppContext& context, const ScreenLinks& links,
                   providers::RootView& rootView, QWidget* parent)
    : QWidget(parent), context_(context), links_(links), rootView_(rootView) {
    topbar_ = new DVTopbar(context_.locale(), false);
    topbar_->setOnItem([this](DVTopbarItem item) { handleMenuItem(item); });
    sidebar_ = new DVSidebar;
    sidebar_->setOnChosen([this](const NavItem& item) { choose(item); });
    pages_ = new QStackedWidget;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new LayoutMain(topbar_, sidebar_, pages_, this));

    connect(&context_.global(), &providers::GlobalProvider::changed, this, &MainView::refresh);
    connect(&context_.router(), &providers::AppRouterProvider::changed, this, &MainView::refresh);
    connect(&context_.auth(), &providers::AuthProvider::changed, this, &MainView::refreshUser);
    connect(&context_.locale(), &i18n::LocaleSettings::localeChanged, this, &MainView::refreshUser);
    // Connected after refresh, and Qt calls slots in the order of connection: the new page is in
    // place before the dialog opens over it.
    connect(&context_.router(), &providers::AppRouterProvider::changed, this,
            &MainView::openWebUsersAfterSignIn);
    connect(&context_.locale(), &i18n::LocaleSettings::localeChanged, this, &MainView::refresh);
    refresh();
    refreshUser();
}

QList<NavItem> MainView::navItems() const {
    const auto& global = context_.global();
    const bool running = global.isAnyRouteActive();
    const auto texts = context_.locale().translations();
    QList<NavItem> items;
    for (const providers::ModeEntry& mode : context_.modes().entries()) {
        if (mode.sideBarLabel) {
            // Both conditions have to hold for the active mark: the application mode alone does
            // not mark an entry while no route runs.
            items.append({mode.mode, mode.sideBarLabel(texts), mode.sideBarIcon,
                          running && global.applicationMode() == mode.mode});
        }
    }
    return items;
}

QList<NavItem> MainView::bottomNavItems() const {
    return {{ShellPage::auditLogs, context_.locale().translations().auditLog().logs(),
             components::KitAssets::iconLogs(), false}};
}

QWidget* MainView::currentPage() const {
    return pages_->currentWidget();
}

void MainView::refresh() {
    const QList<NavItem> items = navItems();
    const AppRoute route = context_.router().route();
    // Pages without an entry of their own show the first entry selected.
    const bool listed = std::any_of(items.begin(), items.end(),
                                    [&route](const NavItem& item) { return item.route == route; });
    // first() needs a non-empty list, so at least one mode has to carry a side-bar label.
    sidebar_->setSelected(listed ? route : items.first().route);
    sidebar_->setItems(items, bottomNavItems());
    // pageFor adds a new page to the stack before returning it, which setCurrentWidget requires.
    pages_->setCurrentWidget(pageFor(route));
    // Without a name a screen reader entering the window hears only "layered pane".
    const providers::ModeEntry* mode = context_.modes().forRoute(route);
    pages_->setAccessibleName(
        mode && mode->pageTitle ? mode->pageTitle(context_.locale().translations()) : QString());
}

// With no entity the name is a translated word, which is why a change of language also leads here.
void MainView::refreshUser() {
    const models::DrevikEntity* entity = context_.auth().entity();
    topbar_->setUserName(entity ? QString::fromStdString(entity->name)
                                : context_.locale().translations().authenticationSettings().user());
}

QWidget* MainView::pageFor(AppRoute route) {
    const providers::ModeEntry* mode = context_.modes().forRoute(route);
    // Anything else (a page of the start screens passing through) is an empty area.
    const AppRoute key = mode ? route : ShellPage::auditLogs;
    // value() yields null for a route not built yet. Routes without a mode share one empty widget
    // under the auditLogs key; choose opens the audit logs as a dialog and does not navigate
    // there.
    if (QWidget* page = built_.value(key)) {
        return page;
    }
    // A page is built the first time it is shown: a start that lands on one page pays for no
    // other.
    QWidget* page = mode ? mode->makePage(*mode, pages_) : new QWidget(pages_);
    built_.insert(key, page);
    pages_->addWidget(page);
    return page;
}

void MainView::choose(const NavItem& item) {
    if (item.route == ShellPage::auditLogs) {
        logs::showAuditLogDialog(context_, this);
        return;
    }
    if (item.route == sidebar_->selected()) {
        return;
    }
    try {
        context_.router().navigateTo(item.route);
    } catch (const providers::NavigateError& refused) {
        rootView_.showAlert(QString::fromStdString(refused.toString()));
    }
}

void MainView::handleMenuItem(DVTopbarItem item) {
    switch (item) {
        case DVTopbarItem::myAccount:
            links_.openLink(ScreenLinks::consolePage(kProfilePath));
            break;
        case DVTopbarItem::settings:
            showSettingsDialog(this, context_);
            break;
        case DVTopbarItem::webUsers:
            openWebUsers();
            break;
        case DVTopbarItem::changeLanguage:
            components::showChangeLanguageDialog(this, context_.locale());
            break;
        case DVTopbarItem::reportBug:
            showLogsDialog(this, context_, links_);
            break;
        case DVTopbarItem::signOut:
            // A second choice while the first sign-out still runs is dropped; the flag is cleared
            // on both ways out below.
            if (signingOut_) {
                break;
            }
            signingOut_ = true;
            // The lambda captures nothing: captures would die with the temporary lambda while the
            // coroutine is suspended, whereas parameters live in the coroutine's frame. The view
            // comes as a QPointer and is tested after the wait; the provider comes by reference,
            // so it has to outlive the call.
            runtime::runDetached(
                [](QPointer<MainView> view,
                   providers::TokenValidityProvider& validity) -> QCoro::Task<void> {
                    try {
                        co_await validity.signout();
                    } catch (...) {
                        if (view) {
                            view->signingOut_ = false;
                        }
                        // Passed on after the reset, so the failure still leaves the coroutine and
                        // a new sign-out can be started.
                        throw;
                    }
                    if (view) {
                        view->signingOut_ = false;
                    }
                }(QPointer<MainView>(this), context_.tokenValidity()),
                "sign-out");
            break;
    }
}

void MainView::openWebUsers() {
    // The web session decides: signed in, the users; signed out, the local credentials first.
    runtime::runDetached(
        [](QPointer<MainView> view,
           providers::WebAuthenticationProvider& web) -> QCoro::Task<void> {
            co_await web.loadCurrentAuthUser();
            // The view may have been destroyed during the wait; nothing of it is touched before
            // this test.
            if (!view) {
                co_return;
            }
            if (web.isAuthenticated()) {
                showAuthenticationSettingsDialog(view, view->context_);
                co_return;
            }
            // Set before navigating, so that a change reported from within navigateTo already
            // finds it; a refusal takes it back.
            view->webUsersAfterSignIn_ = true;
            try {
                view->context_.router().navigateTo(ShellPage::webAuthLogin);
            } catch (const providers::NavigateError& refused) {
                view->webUsersAfterSignIn_ = false;
                view->rootView_.showAlert(QString::fromStdString(refused.toString()));
            }
        }(QPointer<MainView>(this), context_.webAuthentication()),
        "opening the web users");
}

// Runs at each router change and acts when three things hold together: the request is pending, the
// route is neither the sign-in nor the loading page, and the web session is authenticated. With
// the flag set, the change to webAuthLogin returns early; the first change to another page after a
// successful sign-in opens the dialog.
void MainView::openWebUsersAfterSignIn() {
    const AppRoute route = context_.router().route();
    if (!webUsersAfterSignIn_ || route == ShellPage::webAuthLogin || route == ShellPage::loading ||
        !context_.webAuthentication().isAuthenticated()) {
        return;
    }
    // Cleared first, so a route change while the dialog is open does not open a second one.
    webUsersAfterSignIn_ = false;
    showAuthenticationSettingsDialog(this, context_);
}

}  // namespace drevik::screens
