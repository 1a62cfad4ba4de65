/*
 * Draws one map marker, either a single dot or a group's halo and count, with a caption beside it.
 * Each constructor stores its data in the variant and calls layOut, which fixes the position, the
 * tap box and the bounds; shape, ids and paint then only read that state.
 */
#include "components/map/MapPointDisplay.h"

#include <QPainter>
#include <QPainterPath>

#include "components/map/MapColours.h"
#include "components/map/MarkerCircle.h"

namespace drevik::map {

namespace {

constexpr double kDotRadius = 7.5;
constexpr double kGroupHaloRadius = 20.0;
constexpr double kGroupCircleRadius = 14.0;
constexpr double kGroupCountSize = 18.6;

}  // namespace

MapPointDisplay::MapPointDisplay(MapPoint point, QGraphicsItem* parent)
    : QGraphicsItem(parent), marker_(std::move(point)) {
    // The parameter has been moved from by this point, so the layout has to read the stored value.
    const auto& placed = std::get<MapPoint>(marker_);
    layOut({placed.x, placed.y}, kDotRadius,
           Label{.left = 12.0, .bottom = 10.0, .text = placed.label});
}

MapPointDisplay::MapPointDisplay(MapPointGroup group, QGraphicsItem* parent)
    : QGraphicsItem(parent), marker_(std::move(group)) {
    const auto& placed = std::get<MapPointGroup>(marker_);
    layOut({placed.x, placed.y}, kGroupHaloRadius,
           Label{.left = 40.0, .bottom = 30.0, .text = placed.names});
}

void MapPointDisplay::layOut(QPointF centre, double radius, Label label) {
    // The item's origin is the box's top-left corner: a dot of radius 7.5 centred on (100, 50)
    // sits at (92.5, 42.5) with a 15 by 15 box.
    setPos(centre.x() - radius, centre.y() - radius);
    box_ = QRectF(0, 0, 2 * radius, 2 * radius);
    label_ = std::move(label);
    // The label can reach outside the box, and the scene needs bounds that cover everything
    // painted. Without text paintedRect is null, and the union is then just the box.
    bounds_ = box_.united(label_.paintedRect(box_));
}

QPainterPath MapPointDisplay::shape() const {
    QPainterPath path;
    path.addRect(box_);
    return path;
}

QStringList MapPointDisplay::ids() const {
    if (const auto* marked = group()) {
        return marked->ids();
    }
    // group() returned null, so the variant holds a MapPoint and point() can be dereferenced.
    return {point()->node.id};
}

void MapPointDisplay::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    painter->setRenderHint(QPainter::Antialiasing);
    const QPointF centre = box_.center();
    if (const auto* marked = group()) {
        QColor halo = colours::kMarker;
        halo.setAlphaF(0.5);
        // The half-transparent halo goes first so that the count circle lies on top of it. Its
        // empty text makes Circle skip the caption, so the font size of 0 is never used.
        Circle{.radius = kGroupHaloRadius, .fontSize = 0, .text = {}, .colour = halo}.paint(
            *painter, centre);
        Circle{.radius = kGroupCircleRadius,
               .fontSize = kGroupCountSize,
               .text = marked->count,
               .colour = colours::kMarker}
            .paint(*painter, centre);
    } else {
        Circle{.radius = kDotRadius, .fontSize = 0, .text = {}, .colour = colours::kMarker}.paint(
            *painter, centre);
    }
    label_.paint(*painter, box_);
}

}  // namespace drevik::map
