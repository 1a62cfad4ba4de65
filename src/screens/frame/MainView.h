#pragma once

#include <QMap>
#include <QWidget>

#include "providers/AppRoute.h"
#include "screens/frame/DVTopbarItem.h"
#include "screens/frame/NavItem.h"

class QStackedWidget;

namespace drevik::providers {
class AppContext;
class RootView;
}  // namespace drevik::providers

namespace drevik::screens {

class DVSidebar;
class DVTopbar;
class ScreenLinks;

// The frame of the mode pages: the top bar with the user's menu, the side bar with one entry per
// page, and the page the router holds. Redraws whenever the routes, the page or the signed-in
// user change.
class MainView : public QWidget {
    Q_OBJECT

public:
    MainView(providers::AppContext& context, const ScreenLinks& links,
             providers::RootView& rootView, QWidget* parent = nullptr);

    DVTopbar* topbar() const { return topbar_; }
    DVSidebar* sidebar() const { return sidebar_; }
    // The page shown now (an empty area for a route without a page).
    QWidget* currentPage() const;
    // The side-bar entries as they are now: label, icon, page and whether its mode runs.
    QList<NavItem> navItems() const;
    // The entries at the bottom of the side bar: the audit logs.
    QList<NavItem> bottomNavItems() const;

    // What choosing a side-bar entry does.
    void choose(const NavItem& item);
    // What choosing a menu entry does.
    void handleMenuItem(DVTopbarItem item);

private:
    void refresh();
    void refreshUser();
    QWidget* pageFor(providers::AppRoute route);
    void openWebUsers();
    void openWebUsersAfterSignIn();

    providers::AppContext& context_;
    const ScreenLinks& links_;
    providers::RootView& rootView_;
    DVTopbar* topbar_;
    DVSidebar* sidebar_;
    QStackedWidget* pages_;
    QMap<providers::AppRoute, QWidget*> built_;
    bool signingOut_ = false;
    // The web users were asked for while the web session was signed out: they open once the
    // sign-in has brought the application back to its pages.
    bool webUsersAfterSignIn_ = false;
};

}  // namespace drevik::screens
