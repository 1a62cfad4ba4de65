/*
 * Gives the map's drawing code one shared palette and border width; inline lets several sources
 * include the header without duplicate definitions.
 */
#pragma once

#include <QColor>

namespace drevik::map::colours {

inline const QColor kSea{0xAD, 0xD8, 0xE6};
inline const QColor kCountryFill{0xF8, 0xF8, 0xFF};
inline const QColor kCountryBorder{0x70, 0x80, 0x90};
inline const QColor kMarker{0x13, 0xBE, 0xE5};
inline const QColor kLabelText{0x14, 0x22, 0x55};
inline const QColor kLabelBackground{0xF8, 0xF8, 0xFF};
inline constexpr double kCountryBorderWidth = 0.2;

}  // namespace drevik::map::colours
