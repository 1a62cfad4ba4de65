#include "providers/InvisibleServiceProvider.h"

#include "providers/AppContext.h"

namespace drevik::providers {

InvisibleServiceProvider::InvisibleServiceProvider(AppContext& context, QObject* parent)
    : QObject(parent), waiting_(context.timings().waitingTimeout, [this] { emit changed(); }) {}

void InvisibleServiceProvider::startWaiting(const std::string& serviceId) {
    waiting_.start(serviceId);
    emit changed();
}

QCoro::Task<void> InvisibleServiceProvider::onStatusChanged(
    std::optional<models::DrevikRoute> route) {
    if (route && route->service) {
        waiting_.clear(route->service->id);
    }
    emit changed();
    co_return;
}

QCoro::Task<void> InvisibleServiceProvider::refreshOnce() {
    // The service list's load comes with the page.
    co_return;
}

void InvisibleServiceProvider::reset() {
    waiting_.clearAll();
}

}  // namespace drevik::providers
