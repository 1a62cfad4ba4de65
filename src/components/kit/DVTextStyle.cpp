/*
 * Layers partial styles and turns the result into a font; defaults enter only in font(), so
 * merging leaves unset parts unset.
 */
#include "components/kit/DVTextStyle.h"

#include "components/kit/KitFonts.h"

namespace drevik::components {

DVTextStyle DVTextStyle::mergedWith(const DVTextStyle& over) const {
    DVTextStyle merged = *this;
    if (over.pixelSize) {
        merged.pixelSize = over.pixelSize;
    }
    if (over.weight) {
        merged.weight = over.weight;
    }
    if (over.colour) {
        merged.colour = over.colour;
    }
    // Tests presence, not value: an underline explicitly set to false still overrides a true one.
    if (over.underline) {
        merged.underline = over.underline;
    }
    return merged;
}

QFont DVTextStyle::font() const {
    QFont result = KitFonts::text(pixelSize.value_or(14), weight.value_or(QFont::Normal));
    result.setUnderline(underline.value_or(false));
    return result;
}

}  // namespace drevik::components
