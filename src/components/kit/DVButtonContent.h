#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>

#include "components/kit/DVIcon.h"

namespace drevik::components {

// What the inside of a primary, secondary or danger button shows: either the custom icon alone,
// or a centred row of an optional spinner or icon, a 5-pixel gap and the label.
struct DVButtonContent {
    std::optional<DVIcon> customIcon;
    bool spinner = false;
    std::optional<DVIcon> icon;
    QString label;
    QFont font;
    QColor colour;

    static constexpr int kGap = 5;

    // The size of the laid-out row (or of the custom icon).
    QSizeF size() const;
    // The side of the spinner or icon before the label.
    int leadingSize() const;
};

}  // namespace drevik::components
