#pragma once

#include <QByteArray>
#include <memory>

#include "components/map/WorldMap.h"

namespace drevik::map {

// The world map compiled into the application: Natural Earth's 1:110m countries, Mercator
// projected over -169.68°..190.3° of longitude and 83.68°..-55.5° of latitude.
class SMapWorld {
public:
    // The map's JSON text as compiled in.
    static QByteArray instructionsMercatorJSON();

    // The map decoded on first use and shared for the life of the process.
    static const std::shared_ptr<const WorldMap>& decoded();
};

}  // namespace drevik::map
