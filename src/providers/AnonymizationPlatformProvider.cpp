/*
 * Keeps a waiting flag per rule for the anonymisation-platform page and emits changed when a wait
 * starts, when a route event arrives and when a wait times out.
 */
#include "providers/AnonymizationPlatformProvider.h"

#include "providers/AppContext.h"

namespace drevik::providers {

AnonymizationPlatformProvider::AnonymizationPlatformProvider(AppContext& context, QObject* parent)
    : QObject(parent),
      waitingForStatus_(context.timings().waitingTimeout, [this] { emit changed(); }) {}

void AnonymizationPlatformProvider::startWaiting(const std::string& ruleKey) {
    waitingForStatus_.start(ruleKey);
    emit changed();
}

QCoro::Task<void> AnonymizationPlatformProvider::onStatusChanged(
    std::optional<models::DrevikRoute>) {
    emit changed();
    co_return;
}

QCoro::Task<void> AnonymizationPlatformProvider::refreshOnce() {
    // The page's loads come with the page.
    co_return;
}

void AnonymizationPlatformProvider::reset() {
    // Drops the flags without emitting changed, unlike startWaiting.
    waitingForStatus_.clearAll();
}

}  // namespace drevik::providers
