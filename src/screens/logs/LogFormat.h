#pragma once

#include <QColor>
#include <QString>

#include <cstdint>

#include "components/kit/KitColours.h"
#include "components/kit/MaterialIcon.h"
#include "exchange/AuditLogData.h"

namespace drevik::i18n {
class Translations;
}

namespace drevik::screens::logs {

// 512 → "512.0 B", 1536 → "1.50 KB", then MB and GB with two decimals.
QString formatBytes(double bytes);
// 59 s → "59s", 45 min → "45m", 3700 s → "1h 1m".
QString formatDuration(std::int64_t milliseconds);
// Local time, "yyyy-MM-dd HH:mm:ss".
QString formatTime(std::int64_t millisecondsSinceEpoch);
// The text of a period in the menu.
QString periodText(const i18n::Translations& texts, exchange::TimePeriod period);
// "Access" or "Services" in the user's language.
QString modeText(const i18n::Translations& texts, models::ConnectionMode mode);

// The colours of download and upload wherever the traffic log shows them.
inline constexpr QColor kDownBlue = components::colours::selectedBlue;
inline constexpr QColor kUpGreen = components::colours::successGreen;
// The colours of the action log's error and warning counts.
inline constexpr QColor kErrorCountRed = components::colours::failureRed;
inline constexpr QColor kWarningCountOrange = components::colours::warningOrange;

// Glyphs of the Material icon font the log screens draw beside the kit's own.
namespace glyph {
constexpr auto icon(char16_t code) {
    return static_cast<components::MaterialIcon>(code);
}
inline constexpr auto info = icon(0xe88e);
inline constexpr auto folder = icon(0xe2c7);
inline constexpr auto edit = icon(0xe3c9);
inline constexpr auto timeline = icon(0xe922);
inline constexpr auto calendar = icon(0xe935);
inline constexpr auto refresh = icon(0xe5d5);
inline constexpr auto inbox = icon(0xe156);
inline constexpr auto addCircle = icon(0xe147);
inline constexpr auto bin = icon(0xe872);
inline constexpr auto play = icon(0xe037);
inline constexpr auto chain = icon(0xe157);
inline constexpr auto stop = icon(0xe047);
inline constexpr auto power = icon(0xe8ac);
inline constexpr auto arrowForward = icon(0xe5c8);
inline constexpr auto eventNote = icon(0xe616);
inline constexpr auto swapHoriz = icon(0xe8d4);
inline constexpr auto unfoldMore = icon(0xe5d7);
inline constexpr auto download = icon(0xe2c4);
inline constexpr auto dot = icon(0xe061);
}  // namespace glyph

}  // namespace drevik::screens::logs
