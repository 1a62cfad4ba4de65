#pragma once

#include <QColor>

#include "components/kit/KitColours.h"

namespace drevik::components {

// The outline of a secondary button.
struct DVBorder {
    QColor colour = colours::navy;
    qreal width = 1;
};

}  // namespace drevik::components
