#pragma once

#include <QWidget>

#include <vector>

#include "components/map/LatLong.h"

namespace drevik::map {
class DVMap;
}

namespace drevik::screens {

// A line through the nodes of a running route, drawn over the map's viewport so that it follows
// every zoom and pan. It never takes a click: taps reach the map beneath.
class AccessPathOverlay : public QWidget {
    Q_OBJECT

public:
    explicit AccessPathOverlay(map::DVMap& map);

    void setPath(std::vector<map::LatLong> path);
    const std::vector<map::LatLong>& path() const { return path_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    map::DVMap& map_;
    std::vector<map::LatLong> path_;
};

}  // namespace drevik::screens
