#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/ActionLog.h"
#include "models/RouteEntry.h"

namespace drevik::exchange {

// The periods of the traffic log, in menu order.
enum class TimePeriod {
    last1Hour,
    last6Hours,
    last12Hours,
    last24Hours,
    last7Days,
    last30Days,
    custom
};
inline constexpr TimePeriod kTimePeriods[] = {
    TimePeriod::last1Hour, TimePeriod::last6Hours, TimePeriod::last12Hours, TimePeriod::last24Hours,
    TimePeriod::last7Days, TimePeriod::last30Days, TimePeriod::custom};

// The length of a period in seconds; a custom range without both dates counts as a day.
std::int64_t periodSeconds(TimePeriod period);

// The range asked for, in whole milliseconds since the epoch (rounded down).
struct TimeRange {
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    bool operator==(const TimeRange&) const = default;
};
TimeRange trafficRange(TimePeriod period, const std::optional<QDateTime>& customStart,
                       const std::optional<QDateTime>& customEnd, const QDateTime& now);

// One run of a route: the merge of all the log's entries that share its identifier.
struct GroupedRouteEntry {
    std::string routeUuid;
    int routeId = 0;
    std::string holonode;
    std::int64_t start = 0;
    std::int64_t end = 0;
    double download = 0;
    double upload = 0;
    // Service and total count, in order of first appearance.
    std::vector<std::pair<std::string, std::int64_t>> services;

    std::int64_t durationMs() const { return end - start; }
    double total() const { return download + upload; }
    bool operator==(const GroupedRouteEntry&) const = default;
};

// One row per run, latest end first.
std::vector<GroupedRouteEntry> groupRouteEntries(const std::vector<models::RouteEntry>& entries);

// The traffic of one bar of the chart: the bytes of the entries that began in it.
struct TrafficBucket {
    std::int64_t startMs = 0;
    double download = 0;
    double upload = 0;
    bool operator==(const TrafficBucket&) const = default;
};
// An hour per bar for ranges up to two days, a day per bar beyond.
std::int64_t bucketLength(const TimeRange& range);
// The bars from the range's start to its end; entries outside the range count in the first or
// the last bar.
std::vector<TrafficBucket> trafficBuckets(const std::vector<models::RouteEntry>& entries,
                                          const TimeRange& range);

// The columns the action log sorts by.
enum class ActionSortColumn { timestamp, action, route, mode, user };

// An empty user reads as the local web user's name when there is one; an e-mail address shows
// only its local part.
QString formatUser(const std::string& user, const std::optional<QString>& webUser);
// An ISO 8601 date-time: one without a zone as written, one with a zone in UTC. Invalid when the
// text is no date-time.
QDateTime parseLogTime(const std::string& timestamp);
// "yyyy-MM-dd HH:mm:ss", or the text as received when it does not parse.
QString formatLogTime(const std::string& timestamp);

// What the action log sorts and filters by, worked out once per load: parsing ten thousand
// timestamps at every comparison would make a click on a header slow. The action sorts and
// filters by the word shown, in the language of the load.
struct ActionLogKeys {
    std::vector<qint64> times;
    std::vector<QString> actions;
    std::vector<QString> routes;
    // By the mode's order, access before services, whatever the language shows them in.
    std::vector<int> modes;
    std::vector<QString> users;
    // Lower-cased action, route name, user and error text, for the filter.
    std::vector<QString> searchText;
};
// `actionName` is the word the action is shown by: the screens' language, or the wire name for
// scripts.
ActionLogKeys actionLogKeys(const std::vector<models::ActionLog>& entries,
                            const std::optional<QString>& webUser,
                            const std::function<QString(models::LogAction)>& actionName);

// The indexes of the entries in the order of the column (stable: equal keys keep their order).
std::vector<int> sortActionLogs(const ActionLogKeys& keys, ActionSortColumn column, bool ascending);
// The indexes of `order` whose action, route name, user or error text holds `filter` (any case).
std::vector<int> filterActionLogs(const ActionLogKeys& keys, const std::vector<int>& order,
                                  const QString& filter);

}  // namespace drevik::exchange
