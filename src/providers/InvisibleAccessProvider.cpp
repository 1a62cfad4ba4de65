#include "providers/InvisibleAccessProvider.h"

#include <QPointer>

#include "link/RPCClient.h"
#include "providers/AppContext.h"

namespace drevik::providers {

InvisibleAccessProvider::InvisibleAccessProvider(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {
    waitTimer_.setSingleShot(true);
    connect(&waitTimer_, &QTimer::timeout, this, [this] {
        if (waiting_) {
            waiting_ = false;
            emit changed();
        }
    });
}

void InvisibleAccessProvider::startWaiting() {
    waiting_ = true;
    waitTimer_.start(context_.timings().waitingTimeout);
    emit changed();
}

void InvisibleAccessProvider::setCanToggleMap(bool canToggle) {
    canToggleMap_ = canToggle;
    emit changed();
}

void InvisibleAccessProvider::toggleCustomNodes() {
    showCustomNodes_ = !showCustomNodes_;
    emit changed();
}

QCoro::Task<void> InvisibleAccessProvider::onStatusChanged(std::optional<models::DrevikRoute>) {
    waiting_ = false;
    waitTimer_.stop();
    emit changed();
    co_return;
}

QCoro::Task<void> InvisibleAccessProvider::refreshOnce() {
    // The page's loads (node lists, constraint, switches) come with the page.
    co_return;
}

QCoro::Task<void> InvisibleAccessProvider::clearReadyState() {
    QPointer<InvisibleAccessProvider> self(this);
    const models::AutoRetryParams params = co_await context_.rpc().getInvAccessAutoRetryParams();
    if (!self) {
        co_return;
    }
    autoRetry_ = params.autoRetry;
    killSwitch_ = params.killSwitch;
    showCustomNodes_ = false;
    emit changed();
}

void InvisibleAccessProvider::reset() {
    showCustomNodes_ = false;
}

void InvisibleAccessProvider::clearInvisibleAccess() {
    reset();
    emit changed();
}

}  // namespace drevik::providers
