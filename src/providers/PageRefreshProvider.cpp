#include "providers/PageRefreshProvider.h"

#include "providers/AnonymizationPlatformProvider.h"
#include "providers/AnonymizationServiceProvider.h"
#include "providers/AppContext.h"
#include "providers/AppRouterProvider.h"
#include "providers/BrellocProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "providers/InvisibleServiceProvider.h"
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
    ModeController* controller = nullptr;
    switch (context_.router().route()) {
        case AppRoute::invisibleAccess:
            controller = &context_.invisibleAccess();
            break;
        case AppRoute::invisibleServices:
            controller = &context_.invisibleService();
            break;
        case AppRoute::anonymizationPlatform:
            controller = &context_.anonymizationPlatform();
            break;
        case AppRoute::anonymizationServices:
            controller = &context_.anonymizationService();
            break;
        case AppRoute::brelloc:
            controller = &context_.brelloc();
            break;
        default:
            co_return;
    }
    try {
        co_await controller->refreshOnce();
    } catch (const std::exception& error) {
        log::logger().error(std::string("Exception on updating node list ") + error.what());
    }
}

}  // namespace drevik::providers
