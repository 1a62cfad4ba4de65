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
    // A negative period would make a timer fire without pause.
    if (!ok || number < 0) {
        return std::chrono::seconds{0};
    }
    return std::chrono::seconds{seconds ? number : number * 60};
}

}  // namespace drevik::providers
