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
// A round icon button held down.
inline constexpr QColor pressedShade{0x00, 0x00, 0x00, 0x1F};
// A button under the pointer and held down, on a light ground and on a filled (dark) one.
inline constexpr QColor buttonHoverShade{0x00, 0x00, 0x00, 0x0A};
inline constexpr QColor buttonPressedShade{0x00, 0x00, 0x00, 0x14};
inline constexpr QColor buttonHoverOnDark{0xFF, 0xFF, 0xFF, 0x24};
inline constexpr QColor buttonPressedOnDark{0x00, 0x00, 0x00, 0x26};
// The keyboard focus ring inside a filled button.
inline constexpr QColor focusRingOnDark{0xFF, 0xFF, 0xFF, 0xE6};
// Behind a modal dialog.
inline constexpr QColor modalBarrier{0x00, 0x00, 0x00, 0x8A};
// Keyboard focus ring on light backgrounds.
inline constexpr QColor focusRing{0x13, 0xBE, 0xE5};

// Dialogs and their tables: dividers, field borders, the shaded surfaces.
inline constexpr QColor lineGrey{0xE0, 0xE0, 0xE0};
inline constexpr QColor fieldBorder{0xD0, 0xD4, 0xDC};
inline constexpr QColor paleSurface{0xFA, 0xFA, 0xFA};
inline constexpr QColor toolBarGrey{0xF5, 0xF6, 0xF8};
inline constexpr QColor detailsGrey{0xF5, 0xF5, 0xF5};
inline constexpr QColor listHeaderGrey{0xF2, 0xF2, 0xF2};
inline constexpr QColor listHeaderLine{0xDD, 0xDD, 0xDD};
inline constexpr QColor chipBlue{0xE8, 0xF1, 0xFB};
inline constexpr QColor labelGrey{0x61, 0x61, 0x61};
// What a log entry or a message reports: done, failed, informed, changed, neutral, warned.
inline constexpr QColor successGreen{0x2E, 0x7D, 0x32};
inline constexpr QColor failureRed{0xD3, 0x2F, 0x2F};
inline constexpr QColor infoBlue{0x19, 0x76, 0xD2};
inline constexpr QColor changeTeal{0x00, 0x89, 0x7B};
inline constexpr QColor neutralGrey{0x75, 0x75, 0x75};
inline constexpr QColor warningOrange{0xEF, 0x6C, 0x00};
inline constexpr QColor alertRed{0xDC, 0x26, 0x26};
// The cross of a service that is offline, on its card and in its table row.
inline constexpr QColor offlineRed{0xAA, 0x00, 0x00};
// The two sides of a change: what was removed, what was added.
inline constexpr QColor removedShade{0xFD, 0xEC, 0xEA};
inline constexpr QColor addedShade{0xE8, 0xF5, 0xE9};

// The main window's frame: the top bar's gradient (top left to bottom right), the side bar and
// its entries, the menu's sign-out entry and dividers, the landing footer and the border between
// the two columns of a page.
inline constexpr QColor topbarStart{0x1A, 0x2A, 0x63};
inline constexpr QColor topbarEnd{0x10, 0x10, 0x2A};
inline constexpr QColor sidebarBackground{0xF3, 0xF4, 0xF6};
inline constexpr QColor sidebarSelected{0x29, 0x7D, 0xC8};
inline constexpr QColor sidebarIdle{0x82, 0x8A, 0xA5};
inline constexpr QColor signOutRed = alertRed;
inline constexpr QColor menuDivider{0xE5, 0xE7, 0xEB};
inline constexpr QColor footerGrey{0xCE, 0xCD, 0xCD};
inline constexpr QColor columnBorder{0xE3, 0xE4, 0xEB};

// A theme colour at another opacity (0 to 255).
inline QColor withAlpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

}  // namespace drevik::components::colours
