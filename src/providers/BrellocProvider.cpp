#include "providers/BrellocProvider.h"

namespace drevik::providers {

BrellocProvider::BrellocProvider(AppContext&, QObject* parent) : QObject(parent) {}

QCoro::Task<void> BrellocProvider::onStatusChanged(std::optional<models::DrevikRoute>) {
    emit changed();
    co_return;
}

QCoro::Task<void> BrellocProvider::refreshOnce() {
    // The page's loads come with the page.
    co_return;
}

}  // namespace drevik::providers
