/*
 * Creates one child item per country, with outlines already scaled to the current size, so a new
 * size means replacing the children.
 */
#include "components/map/SimpleMap.h"

#include "components/map/CountryItem.h"

namespace drevik::map {

SimpleMap::SimpleMap(std::shared_ptr<const WorldMap> map, QSizeF size, QGraphicsItem* parent)
    : QGraphicsItem(parent), map_(std::move(map)), size_(size) {
    setFlag(ItemHasNoContents);
    build();
}

void SimpleMap::setSize(QSizeF size) {
    if (size == size_) {
        return;
    }
    // Has to come before size_ changes, because boundingRect is computed from it.
    prepareGeometryChange();
    size_ = size;
    build();
}

void SimpleMap::build() {
    for (auto* country : countries_) {
        // Deleting an item also detaches it from its parent and scene. Pointers taken earlier from
        // countries() are invalid afterwards.
        delete country;
    }
    countries_.clear();
    countries_.reserve(map_->countries.size());
    for (const auto& country : map_->countries) {
        countries_.push_back(new CountryItem(country.path(size_.width(), size_.height()),
                                             country.code, country.name, this));
    }
}

}  // namespace drevik::map
