/*
 * Runs a button through one timed period after another for as long as it is shown. Showing it
 * starts fetchPeriod, whose answer goes to startPeriod; that starts a ticker which lowers the
 * count each second and a second timer for the whole period, which stops the ticker and fetches
 * again. Hiding it stops both timers and advances shown_, so an answer still on its way is
 * dropped.
 */
#include "components/kit/DVCountdownButton.h"

#include <QVBoxLayout>

#include <exception>

#include "components/kit/DVButton.h"
#include "components/kit/KitClock.h"
#include "runtime/log/Logger.h"

namespace drevik::components {

// Members are initialised in the order the header declares them: the options, then the clock
// picked from them, then the timers which that clock creates.
DVCountdownButton::DVCountdownButton(Options options, QWidget* parent)
    : QWidget(parent),
      options_(std::move(options)),
      clock_(options_.clock ? *options_.clock : KitClock::system()),
      ticker_(clock_.createTimer()),
      periodTimer_(clock_.createTimer()) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    button_ = new DVButton(
        {.onPressed = options_.onPressed, .height = options_.height, .width = options_.width},
        this);
    layout->addWidget(button_);
    setFocusProxy(button_);
    setSizePolicy(button_->sizePolicy());
    refresh();
}

DVCountdownButton::~DVCountdownButton() {
    stopTimers();
}

bool DVCountdownButton::isCounting() const {
    return ticker_->isActive() || periodTimer_->isActive();
}

void DVCountdownButton::refresh() {
    button_->setType(options_.typeSource ? options_.typeSource() : DVButtonType::primary);
    button_->setDisabled(options_.isDisabled ? options_.isDisabled() : false);
    QString label;
    // A period of 3 reads as 3, then 2, then the plain label for the last second.
    if (remaining_ >= 2) {
        label = options_.countdownLabel ? options_.countdownLabel(remaining_) : QString();
    } else {
        label = options_.plainLabel ? options_.plainLabel() : QString();
    }
    button_->setLabel(label);
}

void DVCountdownButton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!fetching_ && !isCounting()) {
        fetchPeriod();
    }
}

void DVCountdownButton::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    shown_.advance();
    // The waiting fetch finds its ticket stale and leaves this flag alone, so without the reset
    // the next show would not fetch.
    fetching_ = false;
    stopTimers();
}

void DVCountdownButton::stopTimers() {
    ticker_->stop();
    periodTimer_->stop();
}

QCoro::Task<void> DVCountdownButton::fetchPeriod() {
    // Started and never awaited: everything it may throw is caught here.
    const runtime::Epoch::Ticket wanted = shown_.ticket();
    fetching_ = true;
    std::optional<int> period;
    try {
        if (options_.periodSource) {
            // The source is copied: the button may be gone when the answer comes.
            auto source = options_.periodSource;
            period = co_await source();
        }
    } catch (const std::exception& error) {
        log::logger().warning(std::string("Countdown period not available: ") + error.what());
    } catch (...) {
        log::logger().warning("Countdown period not available");
    }
    if (!wanted) {
        co_return;
    }
    fetching_ = false;
    if (!isVisible()) {
        co_return;
    }
    // A missing, failed or non-positive period becomes one second, after which the source is asked
    // again.
    startPeriod(period && *period >= 1 ? *period : 1);
}

void DVCountdownButton::startPeriod(int seconds) {
    remaining_ = seconds;
    ticker_->start(std::chrono::seconds(1), true, [this] { tick(); });
    periodTimer_->start(std::chrono::seconds(seconds), false, [this] {
        ticker_->stop();
        fetchPeriod();
    });
    refresh();
}

void DVCountdownButton::tick() {
    // The count stays at 1 if a tick comes as the period ends.
    if (remaining_ > 1) {
        --remaining_;
    }
    refresh();
}

}  // namespace drevik::components
