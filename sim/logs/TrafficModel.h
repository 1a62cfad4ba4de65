#pragma once

#include <QtGlobal>

#include <string>
#include <unordered_map>

#include "sim/SimReply.h"

namespace drevik::sim {

// One run of a route: from ROUTE_ACTIVE until it goes down (endMs 0 while it runs).
struct TrafficRun {
    std::string runId;
    int routeId = 0;
    std::string holonode;
    qint64 startMs = 0;
    qint64 endMs = 0;
    double rateKBps = 0;  // the rate the run was simulated at; 0: the model's
    // For a tunnel route, the organisation's service it reaches: all its traffic goes there.
    std::string service;

    Json toJson() const;
    static bool fromJson(const Json& json, TrafficRun& run);
};

// The simulated traffic of a run: a believable rate that wanders from minute to minute around
// the configured one, derived from the run's id so that the same period always gives the same
// numbers, with nothing counted in the background.
class TrafficModel {
public:
    static constexpr qint64 kStretchMs = 15 * 60 * 1000;

    explicit TrafficModel(double downKBps) : downKBps_(downKBps) {}
    double rate() const { return downKBps_; }

    double downBytes(const TrafficRun& run, qint64 fromMs, qint64 toMs) const;
    double upBytes(const TrafficRun& run, qint64 fromMs, qint64 toMs) const;
    // The route entries of the run's stretches that overlap [fromMs, toMs]; an open run ends now.
    Json entries(const TrafficRun& run, qint64 fromMs, qint64 toMs, qint64 nowMs) const;
    // How many stretches the run has.
    static qint64 stretches(const TrafficRun& run, qint64 nowMs);

private:
    double bytes(const TrafficRun& run, qint64 fromMs, qint64 toMs, std::uint64_t salt) const;
    Json visited(const TrafficRun& run, qint64 stretch, qint64 lengthMs) const;
    std::uint64_t seed(const std::string& runId) const;

    double downKBps_;
    mutable std::unordered_map<std::string, std::uint64_t> seeds_;
};

}  // namespace drevik::sim
