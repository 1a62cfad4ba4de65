#pragma once

#include <QObject>
#include <QTimer>

#include <QCoro/QCoroTask>
#include <functional>

#include "providers/AppRoute.h"

class QWidget;

namespace drevik::providers {
class AppContext;
class ModeController;
}  // namespace drevik::providers

namespace drevik::screens {

// The life every mode page shares. While the page is on screen it loads at once and then every
// refresh period the user chose, restarting when that choice changes; with the period "Off" it
// loads once on arrival and not again. When the page goes away (another page,
// the loading screen after a lost link, the page destroyed) its timers stop and, 10 ms later, its
// controller's ready state is cleared, so the next visit reads everything afresh.
class PageLife : public QObject {
    Q_OBJECT
public:
    using Load = std::function<QCoro::Task<void>()>;

    // `load` is one load of the page; it may call retryLater() when it failed in a way worth
    // trying again. The page owns this object.
    PageLife(QWidget& page, providers::AppContext& context, providers::AppRoute route,
             providers::ModeController& controller, Load load);
    ~PageLife() override;

    bool onScreen() const { return onScreen_; }
    // One more load after the retry delay, unless the page goes away first.
    void retryLater();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrive();
    void leave();
    void startRefresh();
    void loadNow();

    QWidget& page_;
    providers::AppContext& context_;
    providers::AppRoute route_;
    providers::ModeController& controller_;
    Load load_;
    bool onScreen_ = false;
    QTimer refreshTimer_;
    QTimer retryTimer_;
};

}  // namespace drevik::screens
