/*
 * Turns the raw numbers and enum values of the log screens into the text shown to the user. The
 * functions are independent of each other and keep no state; those that need words take the
 * translations as an argument, while the unit letters are fixed.
 */
#include "screens/logs/LogFormat.h"

#include <QDateTime>

#include "i18n/Translations.h"

namespace drevik::screens::logs {

// The unit is picked from the exact value before rounding: 1024 gives "1.00 KB". GB is the largest
// unit, so 2048 GB stays "2048.00 GB". QString::number() writes a decimal point in every locale.
QString formatBytes(double bytes) {
    constexpr double kKB = 1024.0;
    constexpr double kMB = kKB * 1024.0;
    constexpr double kGB = kMB * 1024.0;
    if (bytes < kKB) {
        return QString::number(bytes, 'f', 1) + QStringLiteral(" B");
    }
    if (bytes < kMB) {
        return QString::number(bytes / kKB, 'f', 2) + QStringLiteral(" KB");
    }
    if (bytes < kGB) {
        return QString::number(bytes / kMB, 'f', 2) + QStringLiteral(" MB");
    }
    return QString::number(bytes / kGB, 'f', 2) + QStringLiteral(" GB");
}

// Each division drops the remainder: 999 ms gives "0s" and 3599 s gives "59m". Hours do not roll
// over into days, so 90000 s gives "25h 0m".
QString formatDuration(std::int64_t milliseconds) {
    const std::int64_t seconds = milliseconds / 1000;
    if (seconds < 60) {
        return QString::number(seconds) + 's';
    }
    if (seconds < 3600) {
        return QString::number(seconds / 60) + 'm';
    }
    return QStringLiteral("%1h %2m").arg(seconds / 3600).arg((seconds % 3600) / 60);
}

QString formatTime(std::int64_t millisecondsSinceEpoch) {
    return QDateTime::fromMSecsSinceEpoch(millisecondsSinceEpoch)
        .toLocalTime()
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString periodText(const i18n::Translations& texts, exchange::TimePeriod period) {
    const auto audit = texts.auditLog();
    using exchange::TimePeriod;
    switch (period) {
        case TimePeriod::last1Hour:
            return audit.last1Hour();
        case TimePeriod::last6Hours:
            return audit.lastHourHours(6);
        case TimePeriod::last12Hours:
            return audit.lastHourHours(12);
        case TimePeriod::last24Hours:
            return audit.lastHourHours(24);
        case TimePeriod::last7Days:
            return audit.lastDayDays(7);
        case TimePeriod::last30Days:
            return audit.lastDayDays(30);
        case TimePeriod::custom:
            return audit.customRange();
    }
    // Reached only by a value that none of the cases handles, and gives an empty string. A new
    // period needs its own case above.
    return {};
}

// Any mode other than services reads as access.
QString modeText(const i18n::Translations& texts, models::ConnectionMode mode) {
    return mode == models::ConnectionMode::services ? texts.auditLog().modeServices()
                                                    : texts.auditLog().modeAccess();
}

}  // namespace drevik::screens::logs
