#pragma once

class QAbstractScrollArea;

namespace drevik::components {

// The kit's vertical scroll bar: a thin rounded handle on a clear track, kept clear of rounded
// corners, instead of the platform's bar with arrows.
struct KitScrollBars {
    // `topMargin` keeps the bar below what sits above the scrolled rows (a table's header).
    static void apply(QAbstractScrollArea* area, int topMargin = 6);
};

}  // namespace drevik::components
