/*
 * Makes a graphics item from a country's outline, drawn with the map's shared fill and border, and
 * stores the code and name given with it.
 */
#include "components/map/CountryItem.h"

#include <QPen>

#include "components/map/MapColours.h"

namespace drevik::map {

CountryItem::CountryItem(const QPainterPath& outline, QString code, QString name,
                         QGraphicsItem* parent)
    : QGraphicsPathItem(outline, parent), code_(std::move(code)), name_(std::move(name)) {
    QPen border(colours::kCountryBorder, colours::kCountryBorderWidth);
    // Round joins soften the border where the outline turns sharply.
    border.setJoinStyle(Qt::RoundJoin);
    setPen(border);
    setBrush(colours::kCountryFill);
}

}  // namespace drevik::map
