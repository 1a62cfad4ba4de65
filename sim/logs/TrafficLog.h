#pragma once

#include <QObject>
#include <QString>

#include <map>
#include <vector>

#include "models/UserRouteStatus.h"
#include "sim/logs/TrafficModel.h"
#include "sim/state/StateStore.h"

namespace drevik::sim {

class RouteEngine;
class SimClock;

// The traffic log: every run of a route, kept in its own file of the data directory (a run is
// written when it starts and again when it ends), with the simulated traffic derived from it.
// The oldest runs are dropped when the runs hold more route entries than the limit.
class TrafficLog : public QObject {
    Q_OBJECT
public:
    TrafficLog(QString dataDir, const RouteEngine& routes, const SimClock& clock, double downKBps,
               int entryLimit, QObject* parent = nullptr);

    void load();
    // Follows the routes: a run begins when a route becomes active and ends when it leaves
    // that state.
    void routeChanged(int routeId, models::UserRouteStatus status);
    // Closes the runs under way (the service stops).
    void closeAll();

    // Puts these ended runs (oldest first) in place of an earlier seeded history, before the
    // runs the log holds; beyond the limit the oldest go.
    bool addHistory(const std::vector<TrafficRun>& older);

    void setEnabled(bool enabled);
    bool enabled() const;
    // get_traffic_logs
    Json log(qint64 fromMs, qint64 toMs) const;
    // Bytes moved in both directions by every run in [fromMs, toMs].
    double bytesBetween(qint64 fromMs, qint64 toMs) const;
    std::vector<TrafficRun> runs() const;
    // The runs under way.
    std::vector<TrafficRun> openRuns() const;
    const TrafficModel& model() const { return model_; }
    StateStore& store() { return store_; }
    const SimClock& clock() const { return clock_; }

private:
    bool save(const TrafficRun& run);

    StateStore store_;
    const RouteEngine& routes_;
    const SimClock& clock_;
    TrafficModel model_;
    int entryLimit_;
    std::map<int, TrafficRun> open_;  // route id -> its run under way
};

}  // namespace drevik::sim
