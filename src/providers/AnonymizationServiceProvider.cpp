/*
 * Keeps a waiting flag per service id: startWaiting sets it, and a route event carrying that
 * service, the time-out or a reset ends it.
 */
#include "providers/AnonymizationServiceProvider.h"

#include "providers/AppContext.h"

namespace drevik::providers {

AnonymizationServiceProvider::AnonymizationServiceProvider(AppContext& context, QObject* parent)
    : QObject(parent),
      waitingForStatus_(context.timings().waitingTimeout, [this] { emit changed(); }) {}

void AnonymizationServiceProvider::startWaiting(const std::string& serviceId) {
    waitingForStatus_.start(serviceId);
    emit changed();
}

QCoro::Task<void> AnonymizationServiceProvider::onStatusChanged(
    std::optional<models::DrevikRoute> route) {
    // An event may bring no route, or a route without a service; neither names an id to clear, so
    // only the notification goes out.
    if (route && route->service) {
        waitingForStatus_.clear(route->service->id);
    }
    emit changed();
    co_return;
}

QCoro::Task<void> AnonymizationServiceProvider::refreshOnce() {
    // The page's loads come with the page.
    co_return;
}

void AnonymizationServiceProvider::reset() {
    waitingForStatus_.clearAll();
}

}  // namespace drevik::providers
