// Renders the world map as the user first sees it and zoomed out, with a few nodes of which some
// share a group, into PNG files: drevik_map_screenshot <output directory>.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "components/map/DVMap.h"

using namespace drevik::map;

namespace {

// The first two nodes are about 0.14 degrees of latitude and 0.65 of longitude apart, close enough
// to fall together, while the others lie far from them and from each other.
std::vector<MapNode> exampleRoute() {
    return {
        {.position = {.latitude = 48.8566, .longitude = 2.3522}, .label = "Pu1", .id = "paris"},
        {.position = {.latitude = 49.0, .longitude = 3.0}, .label = "Pu2", .id = "reims"},
        {.position = {.latitude = 50.1109, .longitude = 8.6821},
         .label = "Slave",
         .id = "frankfurt"},
        {.position = {.latitude = 59.3293, .longitude = 18.0686},
         .label = "Master",
         .id = "stockholm"},
        {.position = {.latitude = 64.1466, .longitude = -21.9426},
         .label = "Devedade",
         .id = "reykjavik"},
    };
}

bool save(DVMap& map, const QDir& directory, const QString& name) {
    QImage image(map.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so whatever the map leaves unpainted would
    // otherwise be garbage in the file.
    image.fill(Qt::transparent);
    map.viewport()->render(&image);
    const QString path = directory.filePath(name);
    // The format follows from the name's suffix, so names need one that Qt can write, such as
    // .png.
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QDir directory(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // mkpath also creates missing parent directories.
    if (!directory.exists() && !QDir().mkpath(directory.path())) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(directory.path()));
        return 1;
    }
    DVMap map;
    map.resize(600, 400);
    map.show();
    map.setNodes(exampleRoute());
    // Handles the events queued by showing the map and setting its nodes before the picture is
    // taken.
    application.processEvents();
    // Has to come before the scale is changed below, as this picture shows the view the map opens
    // with.
    bool saved = save(map, directory, QStringLiteral("map-initial-view.png"));
    map.transformation().setScaleAndTranslation(1.0, {-300, -100});
    application.processEvents();
    // save() stands left of && so that the second picture is still written when the first one
    // failed; either failure makes the exit code 1.
    saved = save(map, directory, QStringLiteral("map-zoomed-out.png")) && saved;
    return saved ? 0 : 1;
}
