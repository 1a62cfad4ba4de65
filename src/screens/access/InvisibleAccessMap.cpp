/*
 * Keeps a world map in step with the access provider and the global provider. Either one's change
 * signal leads to refresh, which rebuilds the markers only if their ids or labels differ from the
 * last ones, then hands the route line to the overlay. The markers cover every listed node, while
 * the line covers only those nodes that hold a role in an active route.
 */
#include "screens/access/InvisibleAccessMap.h"

#include <QVBoxLayout>

#include "components/map/DVMap.h"
#include "providers/AppContext.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "runtime/log/Logger.h"
#include "screens/access/AccessPathOverlay.h"
#include "screens/access/RoleLabel.h"

namespace drevik::screens {

using models::NodeRole;

InvisibleAccessMap::InvisibleAccessMap(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("invisibleAccessMap"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    map_ = new map::DVMap(this);
    layout->addWidget(map_);
    overlay_ = new AccessPathOverlay(*map_);
    // Taps are only written to the debug log; they change neither the selection nor the route.
    connect(map_, &map::DVMap::pointTapped, this, [](const QString& id) {
        log::logger().debug("map point tapped: " + id.toStdString());
    });
    connect(map_, &map::DVMap::groupTapped, this, [](const QStringList& ids) {
        log::logger().debug("map group tapped: " + ids.join(QStringLiteral(", ")).toStdString());
    });
    connect(&context.invisibleAccess(), &providers::InvisibleAccessProvider::changed, this,
            &InvisibleAccessMap::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this,
            &InvisibleAccessMap::refresh);
    // The signals report later changes only, so the first markers and line have to be drawn here.
    refresh();
}

const std::vector<map::LatLong>& InvisibleAccessMap::path() const {
    return overlay_->path();
}

void InvisibleAccessMap::refresh() {
    std::vector<map::MapNode> nodes = mapNodes();
    std::vector<std::pair<QString, QString>> shown;
    shown.reserve(nodes.size());
    for (const auto& node : nodes) {
        shown.emplace_back(node.id, node.label);
    }
    // The lists are compared in order, id and label together. A node that becomes the slave goes
    // from an empty label to "Slave", which counts as a change and rebuilds the markers.
    if (shown != shownNodes_) {
        shownNodes_ = std::move(shown);
        map_->setNodes(std::move(nodes));
    }
    // Set on each refresh, outside the check above, because the route can start or stop while the
    // markers stay the same.
    overlay_->setPath(routePath());
}

std::vector<map::MapNode> InvisibleAccessMap::mapNodes() const {
    const auto& access = context_.invisibleAccess();
    std::vector<map::MapNode> nodes;
    nodes.reserve(access.allNodes().size());
    for (const auto& node : access.allNodes()) {
        const auto role = access.roleOf(node);
        // A node without a role still gets its marker, with an empty label.
        nodes.push_back({map::LatLong{node.lat, node.lng}, role ? roleLabel(*role) : QString(),
                         QString::fromStdString(node.id)});
    }
    return nodes;
}

std::vector<map::LatLong> InvisibleAccessMap::routePath() const {
    const auto& access = context_.invisibleAccess();
    // An empty path takes the line away as soon as the route is no longer active.
    if (access.status() != models::UserRouteStatus::ROUTE_ACTIVE) {
        return {};
    }
    std::vector<map::LatLong> path;
    // The order the data travels: the two entry nodes, the Slave, the exit, the Devedade.
    for (NodeRole role :
         {NodeRole::pu1, NodeRole::pu2, NodeRole::slave, NodeRole::master, NodeRole::holo}) {
        const auto address = access.connectedNodeIP(role);
        // A role without a connected address is left out and the line joins its neighbours. With
        // the slave missing and the other four listed, the path has four points and runs from pu2
        // straight to master.
        if (!address) {
            continue;
        }
        // A node nobody lists has no place on the map.
        for (const auto& node : access.allNodes()) {
            if (node.address == *address) {
                path.push_back({node.lat, node.lng});
                // The first node with the address wins, so a role adds at most one point.
                break;
            }
        }
    }
    return path;
}

}  // namespace drevik::screens
