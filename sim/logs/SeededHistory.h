#pragma once

#include <QtGlobal>

#include <cstdint>
#include <vector>

#include "sim/SimReply.h"
#include "sim/logs/TrafficModel.h"

namespace drevik::sim {

// A believable past for the logs: over `days` days before `nowMs`, about `runsPerDay` runs of the
// user's routes a day, each with its start, connection and stop in the action log, some failing
// to start, some reconnecting, and the routes' settings created and now and then edited. The
// same arguments always give the same history.
struct SeededHistory {
    // What the identifiers of the history's runs begin with.
    static constexpr const char* kRunPrefix = "seed-";

    std::vector<TrafficRun> runs;  // oldest first, all ended
    Json actions = Json::array();  // oldest first

    static SeededHistory make(int days, int runsPerDay, qint64 nowMs, std::uint64_t seed = 20'26);
};

}  // namespace drevik::sim
