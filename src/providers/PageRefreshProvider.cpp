/*
 * Keeps the chosen refresh text together with the period parsed from it, and tells listeners when
 * the choice changes. restore feeds the stored text through the same update path as a user's
 * choice.
 */
#include "providers/PageRefreshProvider.h"

#include "link/RPCClient.h"
#include "link/core/LinkError.h"
#include "providers/AppContext.h"
#include "providers/FailurePolicy.h"

namespace drevik::providers {

PageRefreshProvider::PageRefreshProvider(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void PageRefreshProvider::updateSelectedRefreshPeriod(const QString& text) {
    selectedRefreshPeriod_ = text;
    // Both fields are set before the signal, so listeners see a matching pair: "5m" gives 300
    // seconds.
    refreshPeriod_ = refreshPeriodFromText(text);
    emit changed();
}

QCoro::Task<void> PageRefreshProvider::restore() {
    try {
        const QString stored = QString::fromStdString(co_await context_.rpc().getRefreshPeriod());
        // Usually the choice already in force: the pages on screen need not read again.
        if (stored != selectedRefreshPeriod_) {
            updateSelectedRefreshPeriod(stored);
        }
    } catch (const link::LinkError&) {
        failures::loadError(context_, "Reading the refresh period");
    }
}

}  // namespace drevik::providers
