#pragma once

#include <QApplication>
#include <QPointingDevice>
#include <QWheelEvent>

#include "components/map/DVMap.h"

namespace drevik::map::testing {

// One wheel notch (or `notches` of them) over `position` in the map's viewport.
inline void turnWheel(DVMap& map, QPointF position, int notches) {
    QWheelEvent event(position, map.viewport()->mapToGlobal(position), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(map.viewport(), &event);
}

inline const LatLong kParis{.latitude = 48.8566, .longitude = 2.3522};

}  // namespace drevik::map::testing
