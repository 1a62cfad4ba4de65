#pragma once

#include <QSize>

namespace drevik::screens {

// The window widths at which the pages of the access route show the world map beside their left
// panel, and the two sizes the map button switches between. A matter of layout alone: no
// controller reads it.
struct MapWidth {
    // Above this window width the page shows the map beside the left panel.
    static constexpr int kThreshold = 800;
    static constexpr QSize kNarrowWindow{600, 720};
    static constexpr QSize kWideWindow{1200, 720};

    static bool showsMap(int windowWidth) { return windowWidth > kThreshold; }
    // The window size the map button switches to from the current width.
    static QSize toggled(int windowWidth) {
        return showsMap(windowWidth) ? kNarrowWindow : kWideWindow;
    }
};

}  // namespace drevik::screens
