#pragma once

#include <QGraphicsItem>
#include <QSizeF>
#include <memory>
#include <vector>

#include "components/map/WorldMap.h"

namespace drevik::map {

class CountryItem;

// The countries of a map as scene items, in data order so that a later country lies above an
// earlier one. The outlines are built for one size and rebuilt only when that size changes;
// zooming and panning transform this item and leave the outlines alone.
class SimpleMap : public QGraphicsItem {
public:
    SimpleMap(std::shared_ptr<const WorldMap> map, QSizeF size, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override { return QRectF(QPointF(0, 0), size_); }
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override {}

    QSizeF size() const { return size_; }
    void setSize(QSizeF size);

    const std::vector<CountryItem*>& countries() const { return countries_; }

private:
    void build();

    std::shared_ptr<const WorldMap> map_;
    QSizeF size_;
    std::vector<CountryItem*> countries_;
};

}  // namespace drevik::map
