#include "providers/PageRefreshProvider.h"

#include "providers/AppContext.h"

namespace drevik::providers {

PageRefreshProvider::PageRefreshProvider(AppContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

void PageRefreshProvider::updateSelectedRefreshPeriod(const QString& text) {
    selectedRefreshPeriod_ = text;
    refreshPeriod_ = refreshPeriodFromText(text);
    emit changed();
}

}  // namespace drevik::providers
