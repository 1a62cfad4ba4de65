/*
 * Records when routes were up and answers traffic queries by recomputing the traffic from those
 * records, so no byte counts are stored. routeChanged drives the writing: it keeps the runs under
 * way in open_ and passes each one to save at its start and again at its end. load takes over what
 * an earlier process left in the file and empties open_, so it belongs before the first route
 * change. log and bytesBetween parse the stored runs on each call and leave the arithmetic to the
 * model. The position of a run in the stored array stands for its age, and trimming relies on
 * that.
 */
#include "sim/logs/TrafficLog.h"

#include <QDateTime>
#include <QFileInfo>

#include <algorithm>

#include "runtime/log/Logger.h"
#include "sim/logs/SeededHistory.h"
#include "sim/logs/SimClock.h"
#include "sim/routes/RouteEngine.h"

namespace drevik::sim {

using models::UserRouteStatus;

namespace {
// The readers below index "traffic" and "runs" without testing for them, so the starting document
// has both.
Json defaults() {
    Json traffic = Json::object();
    traffic["enabled"] = true;
    traffic["runs"] = Json::array();
    traffic["consumption"] = Json::object();
    Json document = Json::object();
    document["schemaVersion"] = StateStore::kSchemaVersion;
    document["traffic"] = traffic;
    return document;
}

// Where a tunnel's traffic goes: the host of the service's first local address, else its local
// IP, else its name.
std::string serviceHost(const Json& service) {
    if (!service.is_object()) {
        return {};
    }
    const auto uris = service.find("localURIs");
    // Only the first address counts; when it has neither a usable host nor ip, the search moves on
    // to the service's own fields instead of a second address. An empty string is treated like a
    // missing field.
    if (uris != service.end() && uris->is_array() && !uris->empty() && (*uris)[0].is_object()) {
        const Json& first = (*uris)[0];
        for (const char* field : {"host", "ip"}) {
            const auto value = first.find(field);
            if (value != first.end() && value->is_string() && !value->get<std::string>().empty()) {
                return value->get<std::string>();
            }
        }
    }
    for (const char* field : {"localIP", "nickname"}) {
        const auto value = service.find(field);
        if (value != service.end() && value->is_string() && !value->get<std::string>().empty()) {
            return value->get<std::string>();
        }
    }
    return {};
}
}  // namespace

TrafficLog::TrafficLog(QString dataDir, const RouteEngine& routes, const SimClock& clock,
                       double downKBps, int entryLimit, QObject* parent)
    : QObject(parent),
      store_(dataDir, defaults(), "traffic.json"),
      routes_(routes),
      clock_(clock),
      model_(downKBps),
      entryLimit_(entryLimit) {}

void TrafficLog::load() {
    store_.load();
    open_.clear();
    // A run still open in the file belongs to a service that ended without closing it: it
    // ended when the file was last written.
    const qint64 lastWrite = QFileInfo(store_.filePath()).lastModified().toMSecsSinceEpoch();
    bool changed = false;
    Json runs = Json::array();
    for (const Json& stored : store_.document()["traffic"]["runs"]) {
        TrafficRun run;
        if (!TrafficRun::fromJson(stored, run)) {
            log::logger().warning("drevikd-sim: dropping a stored traffic run that is incomplete");
            changed = true;
            continue;
        }
        if (run.endMs == 0) {
            // endMs 0 marks a run as open. The larger of the two times keeps the end from falling
            // before the start.
            run.endMs = std::max(lastWrite, run.startMs);
            changed = true;
        }
        runs.push_back(run.toJson());
    }
    // The consumption record is the service's own; one of another shape starts over.
    const Json& consumption = store_.document()["traffic"]["consumption"];
    // An empty record is the normal starting state and passes. A record with a month but no
    // integer level does not, and is emptied below while the runs are kept.
    const bool consumptionFits =
        consumption.empty() || (consumption.value("month", Json()).is_string() &&
                                consumption.value("level", Json()).is_number_integer());
    // A file that needed no repair is not written again.
    if (changed || !consumptionFits) {
        store_.change([&](Json& document) {
            document["traffic"]["runs"] = runs;
            if (!consumptionFits) {
                document["traffic"]["consumption"] = Json::object();
            }
        });
    }
}

bool TrafficLog::enabled() const {
    return store_.document()["traffic"].value("enabled", true);
}

// Switching off only stops new runs from beginning. A run already in open_ goes on and is still
// closed and saved when its route goes down.
void TrafficLog::setEnabled(bool enabled) {
    store_.change([&](Json& document) { document["traffic"]["enabled"] = enabled; });
}

// A repeated ROUTE_ACTIVE for a route with an open run is ignored, so the run keeps its first
// start. Any other status closes the run, and does nothing for a route without one, for example
// one that came up while logging was off.
void TrafficLog::routeChanged(int routeId, UserRouteStatus status) {
    const auto open = open_.find(routeId);
    if (status == UserRouteStatus::ROUTE_ACTIVE) {
        if (open != open_.end() || !enabled()) {
            return;
        }
        const SimRoute* route = routes_.find(routeId);
        if (route == nullptr) {
            return;
        }
        TrafficRun run;
        run.runId = route->runId;
        run.routeId = routeId;
        // Where the traffic leaves the network: the holonode, or for a tunnel the master node.
        const auto& exit = route->nodes[static_cast<std::size_t>(Hop::pr)]
                               ? route->nodes[static_cast<std::size_t>(Hop::pr)]
                               : route->nodes[static_cast<std::size_t>(Hop::ps1)];
        // With neither node present the run is still recorded, with an empty holonode.
        run.holonode = exit.value_or("");
        if (route->request.mode == "tunnel") {
            run.service = serviceHost(route->request.service);
        }
        // The route keeps its start on the real clock, while the end is taken from clock_.
        // Converting here puts both on one time line.
        run.startMs = clock_.fromReal(route->activeSince.toMSecsSinceEpoch());
        // Stored with the run so that a later start with another configured rate still yields the
        // same figures for this one.
        run.rateKBps = model_.rate();
        open_[routeId] = run;
        save(run);
        return;
    }
    if (open == open_.end()) {
        return;
    }
    // Copied first, because erase destroys the element that open points to.
    TrafficRun run = open->second;
    open_.erase(open);
    // If the clock was set back while the run was open, the run ends at its start and has no
    // length.
    run.endMs = std::max(clock_.nowMs(), run.startMs);
    save(run);
}

void TrafficLog::closeAll() {
    // The ids are gathered first because routeChanged erases from open_, which would invalidate
    // the iterator of a loop running over it.
    std::vector<int> ids;
    for (const auto& [id, run] : open_) {
        ids.push_back(id);
    }
    for (const int id : ids) {
        routeChanged(id, UserRouteStatus::ROUTE_INACTIVE);
    }
}

// Writes the run over the stored one with the same runId, or appends it, then trims from the
// front. With a limit of 10 and runs of 4, 5 and 3 entries the total is 12; dropping the first
// leaves 8. The total is counted afresh on each save because an open run gains entries as time
// passes.
bool TrafficLog::save(const TrafficRun& run) {
    const qint64 now = clock_.nowMs();
    return store_.change([&](Json& document) {
        Json& runs = document["traffic"]["runs"];
        bool replaced = false;
        for (Json& stored : runs) {
            if (stored.value("runId", "") == run.runId) {
                stored = run.toJson();
                replaced = true;
            }
        }
        if (!replaced) {
            runs.push_back(run.toJson());
        }
        // Drop the oldest runs while the log holds more entries than the limit.
        qint64 total = 0;
        for (const Json& stored : runs) {
            TrafficRun parsed;
            if (TrafficRun::fromJson(stored, parsed)) {
                total += TrafficModel::stretches(parsed, now);
            }
        }
        // The last remaining run is kept even if it exceeds the limit alone. A stored run that
        // cannot be parsed was counted as nothing, so removing it leaves the total as it is.
        while (total > entryLimit_ && runs.size() > 1) {
            TrafficRun oldest;
            if (TrafficRun::fromJson(runs.front(), oldest)) {
                total -= TrafficModel::stretches(oldest, now);
            }
            runs.erase(runs.begin());
        }
    });
}

// Expects the given runs oldest first, since they go to the front of the array and position
// decides what is trimmed.
bool TrafficLog::addHistory(const std::vector<TrafficRun>& older) {
    const qint64 now = clock_.nowMs();
    return store_.change([&](Json& document) {
        // A history written again replaces the one written before; the runs the service saw
        // itself stay.
        Json runs = Json::array();
        for (const TrafficRun& run : older) {
            runs.push_back(run.toJson());
        }
        for (const Json& stored : document["traffic"]["runs"]) {
            // Searching backwards from position 0 can only match at the very start, so this tests
            // whether the id begins with the prefix.
            if (stored.value("runId", "").rfind(SeededHistory::kRunPrefix, 0) != 0) {
                runs.push_back(stored);
            }
        }
        // Keep the newest runs that fit the limit.
        qint64 total = 0;
        std::size_t keepFrom = runs.size();
        // Walks back from the newest run and stops at the first that no longer fits. With a limit
        // of 10 and runs of 4, 5 and 3 entries, 3 and 5 are kept and the 4 would make 12.
        while (keepFrom > 0) {
            TrafficRun parsed;
            const qint64 stretches = TrafficRun::fromJson(runs[keepFrom - 1], parsed)
                                         ? TrafficModel::stretches(parsed, now)
                                         : 0;
            if (total + stretches > entryLimit_) {
                break;
            }
            total += stretches;
            --keepFrom;
        }
        Json kept = Json::array();
        for (std::size_t i = keepFrom; i < runs.size(); ++i) {
            kept.push_back(runs[i]);
        }
        document["traffic"]["runs"] = std::move(kept);
    });
}

std::vector<TrafficRun> TrafficLog::runs() const {
    std::vector<TrafficRun> all;
    for (const Json& stored : store_.document()["traffic"]["runs"]) {
        TrafficRun run;
        if (TrafficRun::fromJson(stored, run)) {
            all.push_back(run);
        }
    }
    return all;
}

// Taken from memory, not from the file, so these runs have endMs 0.
std::vector<TrafficRun> TrafficLog::openRuns() const {
    std::vector<TrafficRun> open;
    for (const auto& [id, run] : open_) {
        open.push_back(run);
    }
    return open;
}

Json TrafficLog::log(qint64 fromMs, qint64 toMs) const {
    Json entries = Json::array();
    // Read once, so that all open runs in the answer end at the same moment.
    const qint64 now = clock_.nowMs();
    for (const TrafficRun& run : runs()) {
        for (Json& entry : model_.entries(run, fromMs, toMs, now)) {
            entries.push_back(std::move(entry));
        }
    }
    Json log = Json::object();
    log["timestamp_start"] = fromMs;
    log["timestamp_end"] = toMs;
    log["route_entries"] = std::move(entries);
    return log;
}

// Cuts each run exactly to the period, whereas log lists whole stretches that may reach past its
// edges. The clock is not consulted: an open run is counted up to toMs, even if that lies in the
// future.
double TrafficLog::bytesBetween(qint64 fromMs, qint64 toMs) const {
    double total = 0;
    for (const TrafficRun& run : runs()) {
        total += model_.downBytes(run, fromMs, toMs) + model_.upBytes(run, fromMs, toMs);
    }
    return total;
}

}  // namespace drevik::sim
