/*
 * Checks the data behind the log screens without showing a widget: grouping traffic entries,
 * formatting values, sorting and filtering actions, and cutting time into ranges and chart bars.
 * entry() and action() build the records, and shownIn() supplies the words for an action in one
 * language. Sorting and filtering share the keys from actionLogKeys() and work with indexes into
 * the original list, so their expected results are lists of indexes. Traffic times are offsets
 * from kTen.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include "exchange/AuditLogData.h"
#include "i18n/Catalogue.h"
#include "providers/LogActionText.h"
#include "screens/logs/LogFormat.h"
#include "screens/logs/TrafficTable.h"

using namespace drevik;
using exchange::ActionSortColumn;
using exchange::GroupedRouteEntry;

namespace {

constexpr std::int64_t kMinute = 60'000;
// Ten o'clock in the time zone of the machine, so its absolute value differs between machines; the
// tests compare only against offsets from it.
const std::int64_t kTen = QDateTime(QDate(2026, 3, 1), QTime(10, 0)).toMSecsSinceEpoch();

// Start and end are minutes from kTen and may be negative. The upload is a tenth of the download,
// so 1000 down gives 100 up, and expected totals below count on that.
models::RouteEntry entry(const std::string& run, std::int64_t startMinute, std::int64_t endMinute,
                         double down, std::vector<models::VisitedService> visited = {}) {
    models::RouteEntry result;
    result.routeUuid = run;
    result.routeId = 12;
    result.holonode = "203.0.113.7";
    result.timestampStart = kTen + startMinute * kMinute;
    result.timestampEnd = kTen + endMinute * kMinute;
    result.consumption.downBytes = down;
    result.consumption.upBytes = down / 10;
    result.visited = std::move(visited);
    return result;
}

// The actions by the words a screen in that language shows.
std::function<QString(models::LogAction)> shownIn(i18n::AppLocale locale) {
    // The capture holds its own copy of the texts, so the returned function stays valid after
    // shownIn() has ended.
    return [texts = i18n::translationsFor(locale)](models::LogAction what) {
        return providers::actionText(texts, what);
    };
}

// The timestamp stays raw text, as its parsing is part of what is tested. The error is left unset;
// a test that needs one adds it afterwards.
models::ActionLog action(const char* timestamp, models::LogAction what, const char* name,
                         const char* user,
                         models::ConnectionMode mode = models::ConnectionMode::access) {
    models::ActionLog log;
    log.timestamp = timestamp;
    log.action = what;
    log.route.name = name;
    log.user = user;
    log.connectionMode = mode;
    return log;
}

}  // namespace

TEST(TrafficGrouping, RunsMergeIntoOneRowEach) {
    // The entry of run-b stands between those of run-a, so the grouping cannot rely on entries of
    // one run being neighbours.
    const std::vector<models::RouteEntry> entries = {
        entry("run-a", 0, 5, 1000, {{"mail", 2}}),
        entry("run-b", 30, 90, 50),
        entry("run-a", 5, 10, 1000, {{"mail", 3}, {"wiki", 1}}),
        entry("run-a", 10, 20, 1000),
    };
    const std::vector<GroupedRouteEntry> rows = exchange::groupRouteEntries(entries);
    // An ASSERT, because the lines below index both rows.
    ASSERT_EQ(rows.size(), 2u);
    // Latest end first.
    EXPECT_EQ(rows[0].routeUuid, "run-b");
    const GroupedRouteEntry& run = rows[1];
    EXPECT_EQ(run.start, kTen);
    EXPECT_EQ(run.end, kTen + 20 * kMinute);
    EXPECT_EQ(screens::logs::formatDuration(run.durationMs()), "20m");
    // Three entries of 1000 bytes make 3000, and 3000 / 1024 is 2.93. The upload is 3 times 100.
    EXPECT_EQ(screens::logs::formatBytes(run.download), "2.93 KB");
    EXPECT_DOUBLE_EQ(run.upload, 300);
    // One service in two entries is counted once, with the sum of its visits, in the order of
    // first appearance.
    const std::vector<std::pair<std::string, std::int64_t>> services = {{"mail", 5}, {"wiki", 1}};
    EXPECT_EQ(run.services, services);
}

TEST(TrafficGrouping, ServicesCellNamesThreeAndCountsTheRest) {
    const struct {
        i18n::AppLocale locale;
        std::vector<models::VisitedService> visited;
        QStringList lines;
    } cases[] = {
        {i18n::AppLocale::en, {}, {"-"}},
        {i18n::AppLocale::en, {{"a", 1}}, {"1 service", "a"}},
        {i18n::AppLocale::en, {{"a", 1}, {"b", 1}, {"c", 1}}, {"3 services", "a, b, c"}},
        {i18n::AppLocale::en,
         {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1}},
         {"5 services", "a, b, c", "+ 2 more"}},
        {i18n::AppLocale::de, {{"a", 1}}, {"1 Dienst", "a"}},
        {i18n::AppLocale::it,
         {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}},
         {"4 servizi", "a, b, c", "+ altri 1"}},
    };
    for (const auto& row : cases) {
        const auto grouped = exchange::groupRouteEntries({entry("r", 0, 1, 1, row.visited)});
        EXPECT_EQ(screens::logs::TrafficTableModel::servicesLines(i18n::translationsFor(row.locale),
                                                                  grouped.at(0)),
                  row.lines)
            << row.lines.join('|').toStdString();
    }
}

TEST(LogFormats, BytesAndDurations) {
    // The unit changes at 1024, so 1023 is still shown in bytes. Bytes have one decimal and larger
    // units two: 1536 / 1024 is 1.50.
    const struct {
        double bytes;
        const char* text;
    } bytes[] = {{0, "0.0 B"},
                 {512, "512.0 B"},
                 {1023, "1023.0 B"},
                 {1536, "1.50 KB"},
                 {1048576, "1.00 MB"},
                 {1073741824, "1.00 GB"},
                 {5.5 * 1073741824, "5.50 GB"}};
    for (const auto& row : bytes) {
        EXPECT_EQ(screens::logs::formatBytes(row.bytes), row.text) << row.bytes;
    }
    // Durations are cut, not rounded: 90 seconds show as 1m. From an hour on, hours and minutes
    // are shown, so 3700 seconds are 1h 1m, and hours do not turn into days: 90000 seconds are 25h
    // 0m.
    const struct {
        std::int64_t seconds;
        const char* text;
    } durations[] = {{0, "0s"},     {59, "59s"},     {90, "1m"},
                     {2700, "45m"}, {3700, "1h 1m"}, {90000, "25h 0m"}};
    for (const auto& row : durations) {
        // The table is in seconds, while formatDuration takes milliseconds.
        EXPECT_EQ(screens::logs::formatDuration(row.seconds * 1000), row.text) << row.seconds;
    }
}

TEST(LogFormats, ActionTimesShowAsWrittenOrInUtc) {
    // A time without a zone is shown as written, and one with an offset is moved to UTC, so 12:30
    // at +02:00 becomes 10:30. Fractions of a second are dropped, and text that is not a time
    // comes back unchanged.
    const struct {
        const char* timestamp;
        const char* shown;
    } cases[] = {
        {"2026-03-01T10:00:00", "2026-03-01 10:00:00"},
        {"2026-03-01T10:00:00.250Z", "2026-03-01 10:00:00"},
        {"2026-03-01T12:30:00+02:00", "2026-03-01 10:30:00"},
        {"yesterday", "yesterday"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(exchange::formatLogTime(row.timestamp), row.shown) << row.timestamp;
    }
}

TEST(LogFormats, UsersShowTheirLocalPartOrTheWebUser) {
    // The web user stands in only when the entry names no user, and is cut at the "@" in the same
    // way: "root@host" gives "root". With neither, the result is empty.
    const std::optional<QString> webUser = QStringLiteral("admin");
    EXPECT_EQ(exchange::formatUser("ann.keller@drevik.example", webUser), "ann.keller");
    EXPECT_EQ(exchange::formatUser("", webUser), "admin");
    EXPECT_EQ(exchange::formatUser("", QStringLiteral("root@host")), "root");
    EXPECT_EQ(exchange::formatUser("", std::nullopt), "");
    EXPECT_EQ(exchange::formatUser("marc", std::nullopt), "marc");
}

TEST(ActionSorting, ColumnsAndDirections) {
    using models::LogAction;
    const std::vector<models::ActionLog> entries = {
        action("2026-03-01T10:00:00Z", LogAction::routeDeleted, "beta", "zoe@x.io"),
        action("2026-03-01T12:00:00+01:00", LogAction::routeConnected, "Alpha", ""),
        action("2026-03-01T10:30:00Z", LogAction::routeCreated, "alpha", "bob",
               models::ConnectionMode::services),
    };
    // The second entry has no user, so its key takes "web"; that places it between bob and zoe in
    // the user column.
    const exchange::ActionLogKeys keys =
        exchange::actionLogKeys(entries, QStringLiteral("web"), shownIn(i18n::AppLocale::en));
    const struct {
        ActionSortColumn column;
        bool ascending;
        std::vector<int> order;
    } cases[] = {
        // 12:00+01:00 is 11:00 UTC, the newest.
        {ActionSortColumn::timestamp, false, {1, 2, 0}},
        {ActionSortColumn::timestamp, true, {0, 2, 1}},
        {ActionSortColumn::action, true, {1, 2, 0}},  // Connected, Created, Deleted
        {ActionSortColumn::action, false, {0, 2, 1}},
        {ActionSortColumn::route, true, {1, 2, 0}},  // case-sensitive: "Alpha" < "alpha"
        {ActionSortColumn::mode, true, {0, 1, 2}},   // Access, Access, Services, stable
        {ActionSortColumn::user, true, {2, 1, 0}},   // bob, web, zoe
    };
    for (const auto& row : cases) {
        EXPECT_EQ(exchange::sortActionLogs(keys, row.column, row.ascending), row.order)
            << static_cast<int>(row.column) << " ascending " << row.ascending;
    }
    // The action sorts by the word shown: Erstellt, Gelöscht, Verbunden.
    const auto german =
        exchange::actionLogKeys(entries, QStringLiteral("web"), shownIn(i18n::AppLocale::de));
    // In English the same entries sort as 1, 2, 0, so keys made for one language must not be
    // reused after a change of language.
    EXPECT_EQ(exchange::sortActionLogs(german, ActionSortColumn::action, true),
              (std::vector<int>{2, 0, 1}));
}

TEST(ActionSorting, FilterMatchesActionRouteUserAndError) {
    std::vector<models::ActionLog> entries = {
        action("2026-03-01T10:00:00Z", models::LogAction::routeFailed, "Office", "ann@x.io"),
        action("2026-03-01T11:00:00Z", models::LogAction::routeStarted, "Research", "bob"),
    };
    entries[0].error = "Node did not answer";
    const auto keys = exchange::actionLogKeys(entries, std::nullopt, shownIn(i18n::AppLocale::en));
    // Deliberately not ascending: the result for the empty filter shows that filtering keeps the
    // order it is given and does not sort again.
    const std::vector<int> order = {1, 0};
    const struct {
        const char* filter;
        std::vector<int> kept;
    } cases[] = {{"", {1, 0}}, {"failed", {0}},  {"RESEARCH", {1}}, {"ann", {0}},
                 {"x.io", {}}, {"did not", {0}}, {"  bob ", {1}}};
    for (const auto& row : cases) {
        EXPECT_EQ(exchange::filterActionLogs(keys, order, row.filter), row.kept) << row.filter;
    }
    // The filter finds the action by the word shown in the language of the screen.
    const auto german =
        exchange::actionLogKeys(entries, std::nullopt, shownIn(i18n::AppLocale::de));
    EXPECT_EQ(exchange::filterActionLogs(german, order, "fehlgeschlagen"), std::vector<int>{0});
    // The English word no longer matches, since the keys contain the German one.
    EXPECT_TRUE(exchange::filterActionLogs(german, order, "failed").empty());
}

TEST(TrafficRange, PeriodsEndNowAndCustomNeedsBothDates) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(kTen);
    using exchange::TimePeriod;
    // Seven days are 604'800'000 ms. A fixed period ends at the given now and needs neither date.
    EXPECT_EQ(exchange::trafficRange(TimePeriod::last7Days, {}, {}, now),
              (exchange::TimeRange{kTen - 604'800'000LL, kTen}));
    const QDateTime start = now.addDays(-3);
    EXPECT_EQ(exchange::trafficRange(TimePeriod::custom, start, now, now),
              (exchange::TimeRange{start.toMSecsSinceEpoch(), kTen}));
    // Without an end date the custom start is ignored too, and the range falls back to the last 24
    // hours, 86'400'000 ms.
    EXPECT_EQ(exchange::trafficRange(TimePeriod::custom, start, std::nullopt, now),
              (exchange::TimeRange{kTen - 86'400'000LL, kTen}));
}

TEST(TrafficChartBars, HoursForADayAndDaysForAWeek) {
    // The three entries start 0, 70 and -600 minutes from kTen, so the last lies ten hours before
    // the day range begins.
    const std::vector<models::RouteEntry> entries = {entry("a", 0, 5, 100), entry("b", 70, 80, 40),
                                                     entry("c", -600, -590, 7)};
    const exchange::TimeRange day{kTen, kTen + 24 * 60 * kMinute};
    const auto hourly = exchange::trafficBuckets(entries, day);
    ASSERT_EQ(hourly.size(), 24u);
    // 100 from the entry at minute 0 plus 7 from the early one, which is added to the first bar
    // and not dropped.
    EXPECT_DOUBLE_EQ(hourly[0].download, 107);  // before the range: the first bar
    // Minute 70 falls in the second hour, from minute 60 to 120.
    EXPECT_DOUBLE_EQ(hourly[1].download, 40);
    EXPECT_EQ(hourly[1].startMs, kTen + 60 * kMinute);
    // Seven days and one minute: the extra minute needs a bar of its own, which makes eight.
    const exchange::TimeRange week{kTen - 7 * 24 * 60 * kMinute, kTen + kMinute};
    const auto daily = exchange::trafficBuckets(entries, week);
    EXPECT_EQ(daily.size(), 8u);
    double total = 0;
    for (const auto& bucket : daily) {
        total += bucket.download + bucket.upload;
    }
    // Downloads of 100, 40 and 7 make 147, and uploads a tenth of that. The entry at minute 70
    // starts after this range has ended and is still counted, so the bars lose nothing.
    EXPECT_DOUBLE_EQ(total, 147 + 14.7);
}
