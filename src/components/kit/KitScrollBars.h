#pragma once

class QAbstractScrollArea;

namespace drevik::components {

// The kit's vertical scroll bar: a thin rounded handle on a clear track, kept clear of rounded
// corners, instead of the platform's bar with arrows.
struct KitScrollBars {
    static void apply(QAbstractScrollArea* area);
};

}  // namespace drevik::components
