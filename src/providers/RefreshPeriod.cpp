#include "providers/RefreshPeriod.h"

namespace drevik::providers {

std::chrono::seconds refreshPeriodFromText(const QString& text) {
    if (text == QLatin1String("Auto")) {
        return kAutoRefreshPeriod;
    }
    const bool seconds = text.endsWith('s');
    if (!seconds && !text.endsWith('m')) {
        return std::chrono::seconds{0};
    }
    bool ok = false;
    const qlonglong number = text.first(text.size() - 1).toLongLong(&ok);
    // A negative period would make a timer fire without pause; one longer than a timer can hold
    // would overflow on its way there.
    const qlonglong limit =
        seconds ? kLongestRefreshPeriod.count() : kLongestRefreshPeriod.count() / 60;
    if (!ok || number < 0 || number > limit) {
        return std::chrono::seconds{0};
    }
    return std::chrono::seconds{seconds ? number : number * 60};
}

}  // namespace drevik::providers
