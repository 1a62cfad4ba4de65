/*
 * Draws the gateway's nodes and its active route on a DVMap and lays a caption over it. Changes in
 * the gateway, access or global provider all lead to refresh(), which rebuilds the node list, the
 * route line and the caption from the providers' current state. The node list goes to the map only
 * when an id or label differs from what was last sent, while the line is set on each refresh. The
 * caption belongs to no layout, so it is placed by hand after a text change or a resize.
 */
#include "screens/gateway/BrellocMap.h"

#include <QLabel>
#include <QVBoxLayout>

#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "components/map/DVMap.h"
#include "i18n/LocaleSettings.h"
#include "providers/AppContext.h"
#include "providers/BrellocProvider.h"
#include "providers/GlobalProvider.h"
#include "providers/InvisibleAccessProvider.h"
#include "runtime/log/Logger.h"
#include "screens/access/AccessPathOverlay.h"
#include "screens/access/RoleLabel.h"
#include "screens/gateway/GatewayTexts.h"

namespace drevik::screens {

using models::NodeRole;

namespace {
constexpr int kCaptionMargin = 12;
// The order the data travels: the two entry nodes, the Slave, the exit, the Devedade.
constexpr NodeRole kTravelOrder[] = {NodeRole::pu1, NodeRole::pu2, NodeRole::slave,
                                     NodeRole::master, NodeRole::holo};
}  // namespace

// The map, overlay and caption must all exist before the refresh() at the end, which uses each of
// them and draws the first state without waiting for a signal.
BrellocMap::BrellocMap(providers::AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    setObjectName(QStringLiteral("brellocMap"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    map_ = new map::DVMap(this);
    layout->addWidget(map_);
    overlay_ = new AccessPathOverlay(*map_);
    connect(map_, &map::DVMap::pointTapped, this, [](const QString& id) {
        log::logger().debug("map point tapped: " + id.toStdString());
    });
    connect(map_, &map::DVMap::groupTapped, this, [](const QStringList& ids) {
        log::logger().debug("map group tapped: " + ids.join(QStringLiteral(", ")).toStdString());
    });

    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("mapDataSources"));
    caption_->setTextFormat(Qt::RichText);
    caption_->setFont(components::KitFonts::text(13));
    caption_->setMargin(8);
    caption_->setAutoFillBackground(true);
    QPalette palette = caption_->palette();
    palette.setColor(QPalette::Window,
                     components::colours::withAlpha(components::colours::white, 225));
    palette.setColor(QPalette::WindowText, components::colours::navy);
    caption_->setPalette(palette);
    // The caption lies over a corner of the map, so mouse events have to pass through it for the
    // points below to stay tappable.
    caption_->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(&context.brelloc(), &providers::BrellocProvider::changed, this, &BrellocMap::refresh);
    connect(&context.invisibleAccess(), &providers::InvisibleAccessProvider::changed, this,
            &BrellocMap::refresh);
    connect(&context.global(), &providers::GlobalProvider::changed, this, &BrellocMap::refresh);
    refresh();
}

const std::vector<map::LatLong>& BrellocMap::path() const {
    return overlay_->path();
}

// Runs on signals from three providers, many of which may leave the nodes as they were. Comparing
// id and label pairs with shownNodes_ spares the map a needless setNodes() call.
void BrellocMap::refresh() {
    std::vector<map::MapNode> nodes = mapNodes();
    std::vector<std::pair<QString, QString>> shown;
    shown.reserve(nodes.size());
    for (const auto& node : nodes) {
        shown.emplace_back(node.id, node.label);
    }
    if (shown != shownNodes_) {
        shownNodes_ = std::move(shown);
        map_->setNodes(std::move(nodes));
    }
    // An inactive route gives an empty path, which replaces the line drawn before.
    overlay_->setPath(routePath());

    const bool active = context_.brelloc().routeStatus() == models::UserRouteStatus::ROUTE_ACTIVE;
    caption_->setVisible(active);
    if (active) {
        caption_->setText(dataSourceLine(context_.brelloc(), context_.locale().translations()));
        placeCaption();
    }
}

void BrellocMap::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCaption();
}

// The width limit comes first because adjustSize() works within it. A map 300 wide allows a
// caption of 300 - 2 * 12 = 276, and one narrower than 24 gives 0 instead of a negative width. The
// size also depends on the text, so refresh() calls this after setText().
void BrellocMap::placeCaption() {
    caption_->setMaximumWidth(qMax(0, width() - 2 * kCaptionMargin));
    caption_->adjustSize();
    caption_->move(kCaptionMargin, kCaptionMargin);
    caption_->raise();
}

// Every listed node is returned, with an empty label if it plays no role.
std::vector<map::MapNode> BrellocMap::mapNodes() const {
    const auto& access = context_.invisibleAccess();
    const auto& gateway = context_.brelloc();
    std::vector<map::MapNode> nodes;
    nodes.reserve(access.allNodes().size());
    for (const auto& node : access.allNodes()) {
        QString label;
        // The first matching role wins, so this order is a precedence and not the travel order. A
        // node that matches both pu1 and slave is labelled as pu1.
        for (NodeRole role :
             {NodeRole::pu1, NodeRole::pu2, NodeRole::master, NodeRole::slave, NodeRole::holo}) {
            // A role counts when the node is asked for by the user's constraint or is the one
            // connected now, so labels can appear before the route is active.
            if (gateway.nodeConstraint(role).ip == node.address ||
                gateway.connectedNodeIP(role) == node.address) {
                label = roleLabel(role);
                break;
            }
        }
        nodes.push_back({map::LatLong{node.lat, node.lng}, label, QString::fromStdString(node.id)});
    }
    return nodes;
}

std::vector<map::LatLong> BrellocMap::routePath() const {
    const auto& gateway = context_.brelloc();
    if (gateway.routeStatus() != models::UserRouteStatus::ROUTE_ACTIVE) {
        return {};
    }
    const auto& access = context_.invisibleAccess();
    std::vector<map::LatLong> path;
    // The line follows kTravelOrder whatever order the nodes are listed in. A role without a
    // connected address is skipped, so if the slave has none the line runs straight from pu2 to
    // master.
    for (NodeRole role : kTravelOrder) {
        const auto address = gateway.connectedNodeIP(role);
        if (!address) {
            continue;
        }
        // A node nobody lists has no place on the map.
        for (const auto& node : access.allNodes()) {
            if (node.address == *address) {
                path.push_back({node.lat, node.lng});
                break;
            }
        }
    }
    return path;
}

}  // namespace drevik::screens
