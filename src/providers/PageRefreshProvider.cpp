#include "providers/PageRefreshProvider.h"

#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/ModeController.h"
#include "runtime/log/Logger.h"

namespace drevik::providers {

PageRefreshProvider::PageRefreshProvider(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void PageRefreshProvider::updateSelectedRefreshPeriod(const QString& text) {
    selectedRefreshPeriod_ = text;
    refreshPeriod_ = refreshPeriodFromText(text);
    emit changed();
}

QCoro::Task<void> PageRefreshProvider::handleDurationZeroCase() {
    const ModeEntry* entry = context_.modes().forRoute(context_.router().route());
    if (!entry) {
        co_return;
    }
    try {
        co_await entry->controller->refreshOnce();
    } catch (const std::exception& error) {
        log::logger().error(std::string("Exception on updating node list ") + error.what());
    }
}

}  // namespace drevik::providers
