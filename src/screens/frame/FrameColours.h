#pragma once

#include <QColor>

namespace drevik::screens::frameColours {

// The top bar's gradient, top left to bottom right.
inline constexpr QColor topbarStart{0x1A, 0x2A, 0x63};
inline constexpr QColor topbarEnd{0x10, 0x10, 0x2A};
// The side bar and its entries.
inline constexpr QColor sidebarBackground{0xF3, 0xF4, 0xF6};
inline constexpr QColor sidebarSelected{0x29, 0x7D, 0xC8};
inline constexpr QColor sidebarIdle{0x82, 0x8A, 0xA5};
// The menu's sign-out entry and its dividers.
inline constexpr QColor signOutRed{0xDC, 0x26, 0x26};
inline constexpr QColor menuDivider{0xE5, 0xE7, 0xEB};
// The landing footer and the right border of a two-column page.
inline constexpr QColor footerGrey{0xCE, 0xCD, 0xCD};
inline constexpr QColor columnBorder{0xE3, 0xE4, 0xEB};

}  // namespace drevik::screens::frameColours
