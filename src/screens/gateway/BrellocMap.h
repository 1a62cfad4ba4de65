#pragma once

#include <QWidget>

#include <vector>

#include "components/map/LatLong.h"
#include "components/map/MapNode.h"

class QLabel;

namespace drevik::map {
class DVMap;
}
namespace drevik::providers {
class AppContext;
}

namespace drevik::screens {

class AccessPathOverlay;

// The world map beside the gateway's column: every known node with the role it plays in the
// gateway's route and, while that route is active, a line through its five nodes in the order the
// data travels, under a caption naming the data sources that feed it.
class BrellocMap : public QWidget {
    Q_OBJECT

public:
    explicit BrellocMap(providers::AppContext& context, QWidget* parent = nullptr);

    map::DVMap& dvMap() const { return *map_; }
    // The places the route line passes through, in order; empty while the route is not active.
    const std::vector<map::LatLong>& path() const;
    // The caption over the map; hidden while the route is not active.
    QLabel* caption() const { return caption_; }

    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<map::MapNode> mapNodes() const;
    std::vector<map::LatLong> routePath() const;
    void placeCaption();

    providers::AppContext& context_;
    map::DVMap* map_;
    AccessPathOverlay* overlay_;
    QLabel* caption_;
    std::vector<std::pair<QString, QString>> shownNodes_;
};

}  // namespace drevik::screens
