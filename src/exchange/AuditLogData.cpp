/*
 * Turns raw route and action log entries into table rows, chart bars and ordered index lists. On
 * the traffic side, trafficRange picks the time span, groupRouteEntries merges entries into runs
 * and trafficBuckets spreads their bytes over the bars of a span. On the action side,
 * actionLogKeys works out the comparable form of each entry once, sortActionLogs orders entry
 * indexes by one of those keys, and filterActionLogs narrows such an order without sorting again.
 * Nothing is kept between calls, so keys and index lists fit together only when they come from the
 * same entries.
 */
#include "exchange/AuditLogData.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace drevik::exchange {

std::int64_t periodSeconds(TimePeriod period) {
    switch (period) {
        case TimePeriod::last1Hour:
            return 3'600;
        case TimePeriod::last6Hours:
            return 21'600;
        case TimePeriod::last12Hours:
            return 43'200;
        case TimePeriod::last24Hours:
        case TimePeriod::custom:
            return 86'400;
        case TimePeriod::last7Days:
            return 604'800;
        case TimePeriod::last30Days:
            return 2'592'000;
    }
    // Reached only by a value outside the enum, which also counts as a day.
    return 86'400;
}

TimeRange trafficRange(TimePeriod period, const std::optional<QDateTime>& customStart,
                       const std::optional<QDateTime>& customEnd, const QDateTime& now) {
    // With only one of the two dates set, a custom period falls through to the day that ends at
    // `now`.
    if (period == TimePeriod::custom && customStart && customEnd) {
        return {customStart->toMSecsSinceEpoch(), customEnd->toMSecsSinceEpoch()};
    }
    const std::int64_t end = now.toMSecsSinceEpoch();
    return {end - periodSeconds(period) * 1000, end};
}

std::vector<GroupedRouteEntry> groupRouteEntries(const std::vector<models::RouteEntry>& entries) {
    std::vector<GroupedRouteEntry> rows;
    std::unordered_map<std::string, std::size_t> rowOf;
    // Per row, where each service sits in its list.
    std::vector<std::unordered_map<std::string, std::size_t>> serviceAt;
    for (const models::RouteEntry& entry : entries) {
        // The index offered is the one a new row is about to get; for a known identifier the map
        // keeps the earlier index. Indexes are stored rather than pointers because `rows` may
        // reallocate as it grows.
        auto [found, isNew] = rowOf.try_emplace(entry.routeUuid, rows.size());
        if (isNew) {
            GroupedRouteEntry row;
            row.routeUuid = entry.routeUuid;
            row.routeId = entry.routeId;
            row.holonode = entry.holonode;
            row.start = entry.timestampStart;
            row.end = entry.timestampEnd;
            rows.push_back(std::move(row));
            // Grows in step with `rows`, as one index serves both vectors.
            serviceAt.emplace_back();
        }
        GroupedRouteEntry& row = rows[found->second];
        // The first entry passes through here too: its bounds stay as they are, and its bytes are
        // added for the first time, since a new row starts at zero.
        row.start = std::min(row.start, entry.timestampStart);
        row.end = std::max(row.end, entry.timestampEnd);
        row.download += entry.consumption.downBytes;
        row.upload += entry.consumption.upBytes;
        auto& positions = serviceAt[found->second];
        for (const models::VisitedService& visit : entry.visited) {
            auto [at, first] = positions.try_emplace(visit.service, row.services.size());
            if (first) {
                row.services.emplace_back(visit.service, visit.count);
            } else {
                row.services[at->second].second += visit.count;
            }
        }
    }
    // Must come last, because sorting moves the rows away from the indexes held in `rowOf`. Runs
    // with the same end stay in order of first appearance.
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const GroupedRouteEntry& a, const GroupedRouteEntry& b) { return a.end > b.end; });
    return rows;
}

std::int64_t bucketLength(const TimeRange& range) {
    constexpr std::int64_t kHour = 3'600'000;
    return range.endMs - range.startMs <= 48 * kHour ? kHour : 24 * kHour;
}

std::vector<TrafficBucket> trafficBuckets(const std::vector<models::RouteEntry>& entries,
                                          const TimeRange& range) {
    const std::int64_t length = bucketLength(range);
    // An empty or inverted range counts as one millisecond, so there is at least one bar and the
    // clamp below has valid bounds.
    const std::int64_t span = std::max<std::int64_t>(range.endMs - range.startMs, 1);
    // Rounds up, so a last, partly covered bar is included: 90 minutes in hourly bars gives
    // (5,400,000 + 3,599,999) / 3,600,000 = 2. The cap of 9,600 bars bounds the allocation for
    // very long ranges; entries past it land in the last bar.
    const std::int64_t count = std::min<std::int64_t>((span + length - 1) / length, 24 * 400);
    std::vector<TrafficBucket> buckets(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        buckets[static_cast<std::size_t>(i)].startMs = range.startMs + i * length;
    }
    for (const models::RouteEntry& entry : entries) {
        // An entry that began 90 minutes after the start of an hourly range has 5,400,000 /
        // 3,600,000 = 1 and goes to the second bar.
        const std::int64_t at =
            std::clamp<std::int64_t>((entry.timestampStart - range.startMs) / length, 0, count - 1);
        buckets[static_cast<std::size_t>(at)].download += entry.consumption.downBytes;
        buckets[static_cast<std::size_t>(at)].upload += entry.consumption.upBytes;
    }
    return buckets;
}

QString formatUser(const std::string& user, const std::optional<QString>& webUser) {
    QString text = QString::fromStdString(user);
    if (text.isEmpty() && webUser && !webUser->isEmpty()) {
        text = *webUser;
    }
    // The cut at the first "@" applies to the web user's name as well.
    const qsizetype at = text.indexOf('@');
    return at >= 0 ? text.left(at) : text;
}

QDateTime parseLogTime(const std::string& timestamp) {
    const QString text = QString::fromStdString(timestamp).trimmed();
    QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!time.isValid()) {
        time = QDateTime::fromString(text, Qt::ISODate);
    }
    if (!time.isValid()) {
        return {};
    }
    // A time with a zone is shown in UTC; one without is shown as written.
    if (time.timeSpec() != Qt::LocalTime) {
        return time.toUTC();
    }
    // Relabels the time as UTC without moving the clock: 12:00 without a zone stays 12:00, while
    // 12:00+02:00 became 10:00 above. Both kinds then compare on one scale, whatever the
    // computer's own zone.
    time.setTimeSpec(Qt::UTC);
    return time;
}

QString formatLogTime(const std::string& timestamp) {
    const QDateTime time = parseLogTime(timestamp);
    return time.isValid() ? time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                          : QString::fromStdString(timestamp);
}

ActionLogKeys actionLogKeys(const std::vector<models::ActionLog>& entries,
                            const std::optional<QString>& webUser,
                            const std::function<QString(models::LogAction)>& actionName) {
    ActionLogKeys keys;
    const std::size_t count = entries.size();
    keys.times.reserve(count);
    keys.actions.reserve(count);
    keys.routes.reserve(count);
    keys.modes.reserve(count);
    keys.users.reserve(count);
    keys.searchText.reserve(count);
    // Each pass appends exactly one value to every vector, so index i means the same entry in all
    // of them.
    for (const models::ActionLog& entry : entries) {
        const QDateTime time = parseLogTime(entry.timestamp);
        // A time that does not parse gets the smallest key, which puts it first in ascending order
        // and last in descending.
        keys.times.push_back(time.isValid() ? time.toMSecsSinceEpoch()
                                            : std::numeric_limits<qint64>::min());
        keys.actions.push_back(actionName(entry.action));
        keys.routes.push_back(QString::fromStdString(entry.route.name));
        keys.modes.push_back(static_cast<int>(entry.connectionMode));
        keys.users.push_back(formatUser(entry.user, webUser));
        // Reads back the keys just pushed, so it has to follow them. The line breaks keep a
        // one-line filter from matching across two fields: "open" and "lab" are not found by
        // "enlab".
        keys.searchText.push_back((keys.actions.back() + '\n' + keys.routes.back() + '\n' +
                                   keys.users.back() + '\n' +
                                   QString::fromStdString(entry.error.value_or(std::string())))
                                      .toLower());
    }
    return keys;
}

namespace {

template <typename Key>
std::vector<int> sortByKey(const std::vector<Key>& keys, bool ascending) {
    std::vector<int> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<int>(i);
    }
    if (ascending) {
        std::stable_sort(order.begin(), order.end(),
                         [&keys](int a, int b) { return keys[a] < keys[b]; });
    } else {
        // Swaps the operands instead of reversing the ascending result, so ties keep their log
        // order: keys 5, 7, 5 give 0, 2, 1 ascending and 1, 0, 2 descending.
        std::stable_sort(order.begin(), order.end(),
                         [&keys](int a, int b) { return keys[b] < keys[a]; });
    }
    return order;
}

}  // namespace

std::vector<int> sortActionLogs(const ActionLogKeys& keys, ActionSortColumn column,
                                bool ascending) {
    switch (column) {
        case ActionSortColumn::timestamp:
            return sortByKey(keys.times, ascending);
        case ActionSortColumn::action:
            // Text keys compare by character code, so upper-case Latin letters come before
            // lower-case ones.
            return sortByKey(keys.actions, ascending);
        case ActionSortColumn::route:
            return sortByKey(keys.routes, ascending);
        case ActionSortColumn::mode:
            return sortByKey(keys.modes, ascending);
        case ActionSortColumn::user:
            return sortByKey(keys.users, ascending);
    }
    return sortByKey(keys.times, ascending);
}

std::vector<int> filterActionLogs(const ActionLogKeys& keys, const std::vector<int>& order,
                                  const QString& filter) {
    const QString wanted = filter.trimmed().toLower();
    // A blank filter keeps every entry.
    if (wanted.isEmpty()) {
        return order;
    }
    std::vector<int> kept;
    // Walks `order` rather than the entries, so the matches keep the sorted order.
    for (int index : order) {
        if (keys.searchText[static_cast<std::size_t>(index)].contains(wanted)) {
            kept.push_back(index);
        }
    }
    return kept;
}

}  // namespace drevik::exchange
