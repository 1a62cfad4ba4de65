#pragma once

#include <QFont>
#include <QString>

namespace drevik::components {

// The compiled-in fonts: "Manrope" for every text, the Material icon font for every icon. Sizes
// are in logical pixels so that a layout looks the same at any screen density.
class KitFonts {
public:
    // Adds the fonts to the application's font database; only the first call does anything.
    static void ensureRegistered();

    static QString textFamily();
    static QString iconFamily();

    static QFont text(qreal pixelSize, QFont::Weight weight = QFont::Normal);
    static QFont icons(int pixelSize);
};

}  // namespace drevik::components
