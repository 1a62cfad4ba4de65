#pragma once

#include <QObject>
#include <QTimer>

#include <QCoro/QCoroTask>
#include <functional>

#include "providers/AppRoute.h"
#include "runtime/Epoch.h"

class QWidget;

namespace drevik::providers {
class AppContext;
class ModeController;
struct ModeEntry;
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
    // Shows the page's error text in place of its content; the empty text takes it away.
    using ShowError = std::function<void(const QString&)>;

    // `load` is one load of the page: what it throws goes through the one failure policy, so a
    // platform that did not answer is tried again after the retry delay and any other failure
    // the user may see becomes the page's error text. The error text goes when the page is
    // shown again and after a load that succeeded. `mode` is the entry the page was built for:
    // its route says when the page is the router's, its controller is cleared after a visit.
    // The page owns this object.
    PageLife(QWidget& page, providers::AppContext& context, const providers::ModeEntry& mode,
             Load load, ShowError showError);
    ~PageLife() override;

    bool onScreen() const { return onScreen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrive();
    void leave();
    void startRefresh();
    void loadNow();
    QCoro::Task<void> loadOnce();
    void retryLater();

    QWidget& page_;
    providers::AppContext& context_;
    providers::AppRoute route_;
    providers::ModeController& controller_;
    Load load_;
    ShowError showError_;
    bool onScreen_ = false;
    QTimer refreshTimer_;
    QTimer retryTimer_;
    runtime::Epoch lifetime_{this};
};

}  // namespace drevik::screens
