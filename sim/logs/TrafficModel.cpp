/*
 * Computes a run's traffic from its id, its rate and the minutes since it started. A hash of the
 * id gives a seed, and the seed with the minute number gives that minute's rate, which bytes adds
 * up over the period asked for. entries cuts a run into stretches of 15 minutes and attaches to
 * each its bytes and a list of visited services drawn from the same seed. Changing the hashing,
 * the salts or the host list therefore changes the figures reported for runs already stored.
 */
#include "sim/logs/TrafficModel.h"

#include <QCryptographicHash>

#include <algorithm>
#include <array>

namespace drevik::sim {

namespace {
constexpr qint64 kMinuteMs = 60'000;
// Upload is this share of a series computed like the download one but with another salt, so it is
// not a fixed fraction of the download in each minute.
constexpr double kUpShare = 0.18;

constexpr std::array<const char*, 12> kServices = {
    "docs.example.org",  "mail.example.com",   "video.example.net", "cdn.example.com",
    "news.example.org",  "chat.example.net",   "git.example.com",   "maps.example.org",
    "cloud.example.net", "search.example.com", "music.example.org", "store.example.net",
};

std::uint64_t mix(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// Takes the first eight bytes of the digest, highest first. A digest gives the same seed in each
// process and on each platform, which std::hash does not promise.
std::uint64_t seedOf(const std::string& runId) {
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::fromStdString(runId), QCryptographicHash::Sha1);
    std::uint64_t seed = 0;
    for (int i = 0; i < 8; ++i) {
        // The cast to unsigned char prevents sign extension: a byte of 0x80 or more would
        // otherwise set all the higher bits of the seed.
        seed = (seed << 8) | static_cast<unsigned char>(digest[i]);
    }
    return seed;
}

// A factor from 0.6 to 1.4, fixed for each minute of a run.
double wander(std::uint64_t seed, qint64 minute, std::uint64_t salt) {
    const std::uint64_t h = mix(seed ^ mix(static_cast<std::uint64_t>(minute) + salt));
    // A remainder of 0 gives 0.6, 5000 gives 1.0 and 9999 just under 1.4.
    return 0.6 + 0.8 * static_cast<double>(h % 10'000) / 10'000.0;
}
}  // namespace

Json TrafficRun::toJson() const {
    Json json = Json::object();
    json["runId"] = runId;
    json["routeId"] = routeId;
    json["holonode"] = holonode;
    json["startMs"] = startMs;
    json["endMs"] = endMs;
    json["rateKBps"] = rateKBps;
    // Left out for runs that are not bound to one service; fromJson reads the missing field back
    // as empty.
    if (!service.empty()) {
        json["service"] = service;
    }
    return json;
}

// Only runId and startMs must be present, the rest have defaults. All types are checked before run
// is touched, so a failed call leaves it as it was.
bool TrafficRun::fromJson(const Json& json, TrafficRun& run) {
    if (!json.is_object()) {
        return false;
    }
    // Fetched as plain Json because asking for a typed default would throw when the stored value
    // has another type.
    const Json runId = json.value("runId", Json());
    const Json routeId = json.value("routeId", Json(0));
    const Json holonode = json.value("holonode", Json(""));
    const Json startMs = json.value("startMs", Json());
    const Json endMs = json.value("endMs", Json(0));
    const Json rate = json.value("rateKBps", Json(0));
    const Json service = json.value("service", Json(""));
    if (!runId.is_string() || !routeId.is_number_integer() || !holonode.is_string() ||
        !startMs.is_number_integer() || !endMs.is_number_integer() || !rate.is_number() ||
        !service.is_string()) {
        return false;
    }
    run.runId = runId.get<std::string>();
    run.routeId = routeId.get<int>();
    run.holonode = holonode.get<std::string>();
    run.startMs = startMs.get<qint64>();
    run.endMs = endMs.get<qint64>();
    run.rateKBps = rate.get<double>();
    run.service = service.get<std::string>();
    return true;
}

// Counts the overlap of the run and the period, and returns 0 when there is none. Minutes are
// numbered from the run's start, not from the clock, so splitting a period in two gives the same
// sum apart from rounding.
double TrafficModel::bytes(const TrafficRun& run, qint64 fromMs, qint64 toMs,
                           std::uint64_t salt) const {
    const qint64 end = run.endMs > 0 ? std::min(toMs, run.endMs) : toMs;
    qint64 at = std::max(fromMs, run.startMs);
    if (at >= end) {
        return 0;
    }
    const std::uint64_t seed = this->seed(run.runId);
    // A kilobyte is 1024 bytes here, so a rate of 100 means 102.4 bytes per millisecond.
    const double bytesPerMs = (run.rateKBps > 0 ? run.rateKBps : downKBps_) * 1024.0 / 1000.0;
    double total = 0;
    while (at < end) {
        const qint64 minute = (at - run.startMs) / kMinuteMs;
        // The first and last minute may be partial. For a run starting at 0 and a period from
        // 90,000 to 150,000, minute 1 contributes 30,000 ms and minute 2 another 30,000 ms, each
        // with its own factor.
        const qint64 minuteEnd = std::min(end, run.startMs + (minute + 1) * kMinuteMs);
        total += static_cast<double>(minuteEnd - at) * bytesPerMs * wander(seed, minute, salt);
        at = minuteEnd;
    }
    return total;
}

// Remembers seeds so that a run's digest is not computed for every stretch. The map changes inside
// const methods, so one model must not be used from several threads at once.
std::uint64_t TrafficModel::seed(const std::string& runId) const {
    const auto found = seeds_.find(runId);
    if (found != seeds_.end()) {
        return found->second;
    }
    // Bounds the memory used. Clearing loses nothing but time, since seedOf returns the same
    // values again.
    if (seeds_.size() > 20'000) {
        seeds_.clear();
    }
    return seeds_[runId] = seedOf(runId);
}

double TrafficModel::downBytes(const TrafficRun& run, qint64 fromMs, qint64 toMs) const {
    return bytes(run, fromMs, toMs, 1);
}

double TrafficModel::upBytes(const TrafficRun& run, qint64 fromMs, qint64 toMs) const {
    return kUpShare * bytes(run, fromMs, toMs, 2);
}

qint64 TrafficModel::stretches(const TrafficRun& run, qint64 nowMs) {
    const qint64 end = run.endMs > 0 ? run.endMs : nowMs;
    if (end <= run.startMs) {
        return 0;
    }
    // Rounds up, so a begun stretch counts: 20 minutes give 2, exactly 15 minutes give 1.
    return (end - run.startMs + kStretchMs - 1) / kStretchMs;
}

Json TrafficModel::visited(const TrafficRun& run, qint64 stretch, qint64 lengthMs) const {
    const std::uint64_t h = mix(seed(run.runId) ^ mix(static_cast<std::uint64_t>(stretch)));
    const int count = 1 + static_cast<int>(h % 4);
    // The counts below are scaled to a full stretch of 15 minutes. A remainder of 12 gives 13
    // visits in a full stretch and 5 in one of 5 minutes; anything shorter than a minute is
    // treated as a minute.
    const double minutes = std::max<double>(1.0, static_cast<double>(lengthMs) / kMinuteMs);
    Json list = Json::array();
    if (!run.service.empty()) {
        Json entry = Json::object();
        entry["service"] = run.service;
        entry["count"] = 1 + static_cast<int>(static_cast<double>(h % 30) * minutes / 15.0);
        list.push_back(entry);
        return list;
    }
    for (int i = 0; i < count; ++i) {
        const std::uint64_t pick = mix(h + static_cast<std::uint64_t>(i));
        Json entry = Json::object();
        // Stepping by 5 through 12 hosts does not repeat within the four picks at most: starting
        // at index 10 it takes 10, 3, 8 and 1.
        entry["service"] = kServices[(h + static_cast<std::uint64_t>(i) * 5) % kServices.size()];
        entry["count"] = 1 + static_cast<int>(static_cast<double>(pick % 30) * minutes / 15.0);
        list.push_back(entry);
    }
    return list;
}

Json TrafficModel::entries(const TrafficRun& run, qint64 fromMs, qint64 toMs, qint64 nowMs) const {
    Json list = Json::array();
    const qint64 end = run.endMs > 0 ? run.endMs : nowMs;
    for (qint64 k = 0; k < stretches(run, nowMs); ++k) {
        const qint64 start = run.startMs + k * kStretchMs;
        const qint64 stop = std::min(end, start + kStretchMs);
        // Both ends are inclusive, so a stretch that stops exactly at fromMs is still listed.
        // Listed stretches are not cut to the period, which keeps their figures the same whatever
        // period is asked for.
        if (stop < fromMs || start > toMs) {
            continue;
        }
        Json consumption = Json::object();
        consumption["down_bytes"] = downBytes(run, start, stop);
        consumption["up_bytes"] = upBytes(run, start, stop);
        Json entry = Json::object();
        entry["route_uuid"] = run.runId;
        entry["route_id"] = run.routeId;
        entry["holonode"] = run.holonode;
        entry["consumption"] = consumption;
        entry["timestamp_start"] = start;
        entry["timestamp_end"] = stop;
        // k counts from the start of the run, even past skipped stretches, so a stretch draws the
        // same hosts in each query.
        entry["visited"] = visited(run, k, stop - start);
        list.push_back(entry);
    }
    return list;
}

}  // namespace drevik::sim
