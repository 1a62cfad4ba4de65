#include "screens/common/PageLife.h"

#include <QEvent>
#include <QWidget>

#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/FailurePolicy.h"
#include "providers/ModeController.h"
#include "providers/ModeEntry.h"
#include "providers/PageRefreshProvider.h"
#include "runtime/Detached.h"

namespace drevik::screens {

namespace {

// After the page has gone, so what it showed is read again for the next visit.
constexpr std::chrono::milliseconds kClearReadyStateDelay{10};

// Clears the controller's ready state a moment after its page went. The controller and `lifetime`
// (an app-wide object) outlive every page, so nothing here depends on the page still being there.
void clearReadyStateSoon(providers::ModeController& controller, QObject& lifetime) {
    QTimer::singleShot(kClearReadyStateDelay, &lifetime, [&controller] {
        runtime::runDetached(controller.clearReadyState(), "clearing a page's ready state");
    });
}

}  // namespace

PageLife::PageLife(QWidget& page, providers::AppContext& context, const providers::ModeEntry& mode,
                   Load load, ShowError showError)
    : QObject(&page),
      page_(page),
      context_(context),
      route_(mode.mode),
      controller_(*mode.controller),
      load_(std::move(load)),
      showError_(std::move(showError)) {
    retryTimer_.setSingleShot(true);
    connect(&retryTimer_, &QTimer::timeout, this, &PageLife::loadNow);
    connect(&refreshTimer_, &QTimer::timeout, this, [this] {
        if (context_.router().route() == route_) {
            loadNow();
        }
    });
    connect(&context_.pageRefresh(), &providers::PageRefreshProvider::changed, this, [this] {
        if (onScreen_) {
            startRefresh();
        }
    });
    connect(&context_.pageRefresh(), &providers::PageRefreshProvider::reloadRequested, this,
            [this] {
                if (onScreen_ && context_.router().route() == route_) {
                    loadNow();
                }
            });
    page_.installEventFilter(this);
}

PageLife::~PageLife() {
    if (onScreen_) {
        clearReadyStateSoon(controller_, context_.router());
    }
}

void PageLife::retryLater() {
    if (onScreen_) {
        retryTimer_.start(context_.timings().retryDelay);
    }
}

bool PageLife::eventFilter(QObject* watched, QEvent* event) {
    // A minimised window hides its pages spontaneously; the page has not gone anywhere then.
    if (watched == &page_ && !event->spontaneous()) {
        if (event->type() == QEvent::Show) {
            arrive();
        } else if (event->type() == QEvent::Hide) {
            leave();
        }
    }
    return QObject::eventFilter(watched, event);
}

void PageLife::arrive() {
    if (onScreen_) {
        return;
    }
    onScreen_ = true;
    // What went wrong on an earlier visit is not news any more; this visit reads again.
    showError_({});
    // After the first frame, so the page paints before its first request goes out.
    QTimer::singleShot(0, this, [this] {
        if (onScreen_) {
            startRefresh();
        }
    });
}

void PageLife::leave() {
    if (!onScreen_) {
        return;
    }
    onScreen_ = false;
    refreshTimer_.stop();
    retryTimer_.stop();
    clearReadyStateSoon(controller_, context_.router());
}

void PageLife::startRefresh() {
    refreshTimer_.stop();
    retryTimer_.stop();
    // Arriving reads what the page shows whatever the period: "Off" only means no reload after.
    loadNow();
    const auto period = context_.pageRefresh().refreshPeriod();
    if (period.count() > 0) {
        refreshTimer_.start(period);
    }
}

void PageLife::loadNow() {
    runtime::runDetached(loadOnce(), "loading a page");
}

QCoro::Task<void> PageLife::loadOnce() {
    const runtime::Epoch::Ticket wanted = lifetime_.ticket();
    std::optional<QString> error;
    try {
        co_await wanted(load_());
    } catch (const runtime::WorkAbandoned&) {
        throw;
    } catch (...) {
        wanted.throwIfAbandoned();
        error = providers::failures::loadError(context_, "Loading a page");
        if (!error) {
            retryLater();
            co_return;
        }
    }
    showError_(error.value_or(QString()));
}

}  // namespace drevik::screens
