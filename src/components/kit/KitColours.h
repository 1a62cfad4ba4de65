#pragma once

#include <QColor>

namespace drevik::components::colours {

// The brand: navy for text, borders and icons, cyan as the accent, grey for what is disabled.
inline constexpr QColor navy{0x14, 0x22, 0x55};
inline constexpr QColor cyan{0x13, 0xBE, 0xE5};
inline constexpr QColor disabledGrey{0x82, 0x8A, 0xA5};

inline constexpr QColor white{0xFF, 0xFF, 0xFF};
inline constexpr QColor linkBlue{0x29, 0x7D, 0xC8};
inline constexpr QColor gradientBlue{0x28, 0x7C, 0xC7};
inline constexpr QColor dangerRed{0xFF, 0x00, 0x3D};
inline constexpr QColor dangerDarkRed{0xB7, 0x00, 0x00};
inline constexpr QColor errorRed{0xF4, 0x43, 0x36};
inline constexpr QColor selectedBlue{0x21, 0x96, 0xF3};
inline constexpr QColor inactiveDot{0xD9, 0xD9, 0xD9};

// Card border: navy at about 12 %.
inline constexpr QColor cardBorder{0x14, 0x22, 0x55, 0x1E};
// Table: outer border and grid lines, header shade.
inline constexpr QColor tableLine{0x00, 0x00, 0x00, 0x42};
inline constexpr QColor tableHeaderShade{0x00, 0x00, 0x00, 0x0D};
inline constexpr QColor tableHeaderUnderline{0x42, 0x42, 0x42};
// Hover highlight: black at 0x11.
inline constexpr QColor hoverShade{0x00, 0x00, 0x00, 0x11};
// Behind a modal dialog.
inline constexpr QColor modalBarrier{0x00, 0x00, 0x00, 0x8A};
// Keyboard focus ring on light backgrounds.
inline constexpr QColor focusRing{0x13, 0xBE, 0xE5};

}  // namespace drevik::components::colours
