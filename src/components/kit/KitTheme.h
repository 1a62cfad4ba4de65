#pragma once

class QApplication;

namespace drevik::components {

// The application-wide defaults under the kit: the "Manrope" font for every text and navy text
// on white, so that the toolkit's own controls (menus, scroll bars, message boxes) match.
struct KitTheme {
    static void applyTo(QApplication& application);
};

}  // namespace drevik::components
