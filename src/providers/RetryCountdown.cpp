#include "providers/RetryCountdown.h"

#include <algorithm>
#include <limits>

namespace drevik::providers {

std::optional<int> secondsUntilRetry(const models::AutoReconnectStatus& status,
                                     const QDateTime& now) {
    const QDateTime stopped =
        QDateTime::fromString(QString::fromStdString(status.routeStopTime), Qt::ISODateWithMs);
    if (!stopped.isValid()) {
        return std::nullopt;
    }
    const qint64 elapsed = stopped.msecsTo(now);
    qint64 remaining = 0;
    // The delay is the service's number: a huge one, or a stop time far ahead of this clock,
    // must not wrap around.
    if (__builtin_sub_overflow(status.currentDelay, elapsed, &remaining)) {
        remaining = elapsed < 0 ? std::numeric_limits<qint64>::max() : 0;
    }
    remaining = std::max<qint64>(0, remaining);
    const qint64 seconds = remaining / 1000 + (remaining % 1000 != 0 ? 1 : 0);
    return static_cast<int>(std::clamp<qint64>(seconds, 1, std::numeric_limits<int>::max()));
}

}  // namespace drevik::providers
