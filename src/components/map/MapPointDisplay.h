#pragma once

#include <QGraphicsItem>
#include <variant>

#include "components/map/MapPoint.h"
#include "components/map/MapPointGroup.h"
#include "components/map/MarkerLabel.h"

namespace drevik::map {

// The marker of one point (a dot) or one group (a halo with the count), with its label. Only
// the marker's box takes taps; the label does not. Holding exactly one of the two is what the
// variant guarantees.
class MapPointDisplay : public QGraphicsItem {
public:
    enum { Type = UserType + 0x4d01 };

    explicit MapPointDisplay(MapPoint point, QGraphicsItem* parent = nullptr);
    explicit MapPointDisplay(MapPointGroup group, QGraphicsItem* parent = nullptr);

    int type() const override { return Type; }
    QRectF boundingRect() const override { return bounds_; }
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    bool isGroup() const { return std::holds_alternative<MapPointGroup>(marker_); }
    const MapPoint* point() const { return std::get_if<MapPoint>(&marker_); }
    const MapPointGroup* group() const { return std::get_if<MapPointGroup>(&marker_); }
    // The identifiers a tap reports: the node's, or the group's in grouping order.
    QStringList ids() const;
    // The box that takes taps, in the item's coordinates (its top-left is the item's position).
    QRectF box() const { return box_; }
    const Label& label() const { return label_; }

private:
    void layOut(QPointF centre, double radius, Label label);

    std::variant<MapPoint, MapPointGroup> marker_;
    QRectF box_;
    Label label_;
    QRectF bounds_;
};

}  // namespace drevik::map
