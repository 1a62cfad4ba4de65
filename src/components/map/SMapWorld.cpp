#include "components/map/SMapWorld.h"

#include <QFile>
#include <exception>

#include "components/map/MapFormatError.h"
#include "runtime/log/Logger.h"

namespace drevik::map {

namespace {

const char* const kResourcePath = ":/drevik/map/world-mercator.json";

WorldMap decodeBuiltIn() {
    try {
        const QByteArray json = SMapWorld::instructionsMercatorJSON();
        return WorldMap::decode(std::string_view(json.constData(), json.size()));
    } catch (const std::exception& error) {
        // The data is compiled in, so this only happens with a broken build; the map then shows
        // the sea alone rather than taking the application down.
        log::logger().error(std::string("The built-in world map cannot be read: ") + error.what());
        return WorldMap{.name = "World Map",
                        .source = {},
                        .width = 1009.0,
                        .height = 651.0,
                        .topLeft = {.latitude = 83.68, .longitude = -169.68},
                        .bottomRight = {.latitude = -55.5, .longitude = 190.3},
                        .countries = {}};
    }
}

}  // namespace

QByteArray SMapWorld::instructionsMercatorJSON() {
    QFile file(kResourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

const std::shared_ptr<const WorldMap>& SMapWorld::decoded() {
    static const std::shared_ptr<const WorldMap> map =
        std::make_shared<const WorldMap>(decodeBuiltIn());
    return map;
}

}  // namespace drevik::map
