/*
 * Gives the simulation's time as the real time plus an optional offset, so a pinned clock starts
 * at the given instant and keeps running.
 */
#include "sim/logs/SimClock.h"

namespace drevik::sim {

qint64 SimClock::nowMs() const {
    return fromReal(QDateTime::currentMSecsSinceEpoch());
}

QDateTime SimClock::nowUtc() const {
    return QDateTime::fromMSecsSinceEpoch(nowMs(), Qt::UTC);
}

qint64 SimClock::fromReal(qint64 realMs) const {
    return realMs + offsetMs_.value_or(0);
}

void SimClock::pin(qint64 instantMs) {
    offsetMs_ = instantMs - QDateTime::currentMSecsSinceEpoch();
}

void SimClock::release() {
    offsetMs_.reset();
}

}  // namespace drevik::sim
