#pragma once

#include <QObject>

#include "providers/AppRoute.h"

namespace drevik::providers {

class AppContext;

// Holds the current page, and refuses to leave a page while that page's route runs or while
// any mode waits for a route to start.
class AppRouterProvider : public QObject {
    Q_OBJECT
public:
    explicit AppRouterProvider(AppContext& context, QObject* parent = nullptr);

    AppRoute route() const { return route_; }
    // Changes the page and notifies; nothing happens when it already is the current page.
    // Unless forced, throws providers::NavigateError ("Please firstly disconnect") when a route of
    // the current page runs or a mode waits for a route event; the page then stays.
    void navigateTo(AppRoute route, bool forced = false);
    // Back to `loading`, without notification.
    void reset() { route_ = ShellPage::loading; }

signals:
    void changed();

private:
    bool mustStay() const;

    AppContext& context_;
    AppRoute route_ = ShellPage::loading;
};

}  // namespace drevik::providers
