#pragma once

#include <QWidget>

#include <vector>

#include "components/map/LatLong.h"
#include "components/map/MapNode.h"

namespace drevik::map {
class DVMap;
}
namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

class AccessPathOverlay;

// The world map beside the left panel: every known node with the role it plays in the access
// route, and, while the route is active, a line through its five nodes in the order the data
// travels.
class InvisibleAccessMap : public QWidget {
    Q_OBJECT

public:
    explicit InvisibleAccessMap(providers::AppContext& context, QWidget* parent = nullptr);

    map::DVMap& dvMap() const { return *map_; }
    // The places the route line passes through, in order; empty while no route is active.
    const std::vector<map::LatLong>& path() const;

    void refresh();

private:
    std::vector<map::MapNode> mapNodes() const;
    std::vector<map::LatLong> routePath() const;

    providers::AppContext& context_;
    map::DVMap* map_;
    AccessPathOverlay* overlay_;
    // What the markers were last built from, so an unchanged list does not rebuild them.
    std::vector<std::pair<QString, QString>> shownNodes_;
};

}  // namespace drevik::screens
