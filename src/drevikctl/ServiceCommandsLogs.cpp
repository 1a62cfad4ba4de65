/*
 * Builds the answers for the two log commands from what the service returns. Each command reads
 * its log over `rpc_`, then walks it once and fills three forms side by side: CSV rows, a JSON
 * list and plain text. At the end CSV is chosen if the request asks for it; otherwise text and
 * JSON both go to `doneAnswer`. The two differ in how they use the period: `trafficLog` sends the
 * range to the service, while `actionLog` fetches the log whole and filters it here.
 */
#include "drevikctl/ServiceCommands.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

#include "drevikctl/CtlExit.h"
#include "drevikctl/CtlFormat.h"
#include "drevikctl/LogPeriod.h"
#include "exchange/AuditLogData.h"
#include "exchange/CsvFile.h"
#include "link/RPCClient.h"

namespace drevik::ctl {
namespace {

// Times for scripts: ISO 8601 in UTC, to the millisecond.
QString isoTime(std::int64_t msSinceEpoch) {
    // Without `Qt::UTC` the result would be in the machine's local time. 0 gives
    // 1970-01-01T00:00:00.000Z.
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch, Qt::UTC).toString(Qt::ISODateWithMs);
}

// The range of the asked period, or of the default one when none was asked for.
exchange::TimeRange rangeOf(const QString& period, exchange::TimePeriod fallback) {
    // A period for which `LogPeriod::named` has no value gets the fallback without an error, just
    // like an absent one.
    const exchange::TimePeriod chosen = LogPeriod::named(period).value_or(fallback);
    return exchange::trafficRange(chosen, std::nullopt, std::nullopt,
                                  QDateTime::currentDateTimeUtc());
}

// `period` is null when none was asked for, while `from` and `to` still give the range in use, so
// a script can tell a default from an explicit choice.
models::Json periodJson(const CtlRequest& request, const exchange::TimeRange& range) {
    models::Json json = schemaObject();
    json["period"] = request.period.isEmpty() ? models::Json(nullptr)
                                              : models::Json(request.period.toStdString());
    json["from"] = isoTime(range.startMs).toStdString();
    json["to"] = isoTime(range.endMs).toStdString();
    return json;
}

// Skips `doneAnswer`, so the CSV carries neither the schema number nor the period. No rows is
// still a success.
CtlAnswer csvAnswer(const QStringList& header, const QList<QStringList>& rows) {
    return {int(CtlExit::done), QString::fromUtf8(exchange::csvText(header, rows)), {}};
}

}  // namespace

QCoro::Task<CtlAnswer> ServiceCommands::trafficLog(const CtlRequest& request) {
    // Computed once, so the `from` and `to` reported in the JSON are exactly the bounds sent to
    // the service.
    const exchange::TimeRange range = rangeOf(request.period, exchange::TimePeriod::last24Hours);
    const models::TrafficLog log = co_await rpc_.getTrafficLogs(range.startMs, range.endMs);
    const std::vector<exchange::GroupedRouteEntry> runs =
        exchange::groupRouteEntries(log.routeEntries);

    // The order must match `rows.append` in the loop: the eight values there are paired with these
    // names by position alone.
    const QStringList header = {QStringLiteral("routeUuid"),     QStringLiteral("routeId"),
                                QStringLiteral("publicAddress"), QStringLiteral("start"),
                                QStringLiteral("end"),           QStringLiteral("download"),
                                QStringLiteral("upload"),        QStringLiteral("services")};
    QList<QStringList> rows;
    models::Json list = models::Json::array();
    QString text;
    for (const exchange::GroupedRouteEntry& run : runs) {
        QStringList visited;
        models::Json services = models::Json::array();
        for (const auto& [service, count] : run.services) {
            // A service `a` seen twice and `b` seen once become `a (2); b (1)` in the CSV and `a
            // (2), b (1)` in the text.
            visited.append(
                QStringLiteral("%1 (%2)").arg(QString::fromStdString(service)).arg(count));
            services.push_back({{"name", service}, {"count", count}});
        }
        const QString address = QString::fromStdString(run.holonode);
        // Format 'f' without decimals keeps large amounts readable as whole numbers: the default
        // format for a double would turn 12345678 into 1.23457e+07.
        rows.append({QString::fromStdString(run.routeUuid), QString::number(run.routeId), address,
                     isoTime(run.start), isoTime(run.end), QString::number(run.download, 'f', 0),
                     QString::number(run.upload, 'f', 0), visited.join(QStringLiteral("; "))});
        // `services` is moved from here, so it must not be read afterwards; the text line below
        // uses `visited` instead. An address that is missing stays an empty string here and
        // becomes a dash only in the text.
        list.push_back({{"routeUuid", run.routeUuid},
                        {"routeId", run.routeId},
                        {"publicAddress", run.holonode},
                        {"start", isoTime(run.start).toStdString()},
                        {"end", isoTime(run.end).toStdString()},
                        {"download", run.download},
                        {"upload", run.upload},
                        {"services", std::move(services)}});
        text += QStringLiteral("%1  %2  route %3  %4  down %5 B  up %6 B  %7\n")
                    .arg(isoTime(run.start), isoTime(run.end))
                    .arg(run.routeId)
                    .arg(address.isEmpty() ? QStringLiteral("-") : address)
                    .arg(run.download, 0, 'f', 0)
                    .arg(run.upload, 0, 'f', 0)
                    .arg(visited.join(QStringLiteral(", ")));
    }
    if (request.csv) {
        co_return csvAnswer(header, rows);
    }
    models::Json json = periodJson(request, range);
    json["runs"] = std::move(list);
    // Each run adds a line, so empty text means no runs; the JSON then holds an empty `runs`
    // array.
    co_return doneAnswer(request,
                         text.isEmpty() ? QStringLiteral("No traffic in the period.") : text, json);
}

QCoro::Task<CtlAnswer> ServiceCommands::actionLog(const CtlRequest& request) {
    const std::vector<models::ActionLog> entries = co_await rpc_.getActionLogs();
    // The window's order: newest first.
    const exchange::ActionLogKeys keys = exchange::actionLogKeys(
        entries, std::nullopt,
        [](models::LogAction action) { return textOf(models::wireName(action)); });
    // These are indexes, not entries: `entries` and `keys.times` keep their own order, and the
    // same index picks matching items from both.
    const std::vector<int> order =
        exchange::sortActionLogs(keys, exchange::ActionSortColumn::timestamp, false);
    // With no period asked for, this range is used neither by the filter nor by the JSON, so the
    // whole log is listed and not just the last 24 hours.
    const exchange::TimeRange range = rangeOf(request.period, exchange::TimePeriod::last24Hours);

    // Eleven names, matched by position with the eleven values appended in the loop; a new column
    // has to go in both places.
    const QStringList header = {
        QStringLiteral("timestamp"), QStringLiteral("action"),     QStringLiteral("status"),
        QStringLiteral("route"),     QStringLiteral("routeId"),    QStringLiteral("mode"),
        QStringLiteral("user"),      QStringLiteral("dataSource"), QStringLiteral("filter"),
        QStringLiteral("changes"),   QStringLiteral("error")};
    QList<QStringList> rows;
    models::Json list = models::Json::array();
    QString text;
    for (const int index : order) {
        const auto at = static_cast<std::size_t>(index);
        // An entry whose time cannot be read belongs to no period.
        if (!request.period.isEmpty() &&
            (keys.times[at] < range.startMs || keys.times[at] > range.endMs)) {
            // Both ends count as inside: for a range of 1000 to 2000, the times 1000 and 2000
            // stay, while 999 and 2001 are skipped.
            continue;
        }
        const models::ActionLog& entry = entries[at];
        QStringList changed;
        for (const auto& [field, change] :
             entry.changes.value_or(std::vector<std::pair<std::string, models::ChangeDetail>>{})) {
            changed.append(QString::fromStdString(field + ": " + change.toString()));
        }
        const QString action = textOf(models::wireName(entry.action));
        const QString status = textOf(models::wireName(entry.status));
        const QString route = QString::fromStdString(entry.route.name);
        const QString error = QString::fromStdString(entry.error.value_or(std::string()));
        // The CSV keeps the timestamp as the service sent it; only the text passes it through
        // `formatLogTime`.
        rows.append(
            {QString::fromStdString(entry.timestamp), action, status, route,
             QString::fromStdString(entry.route.id), textOf(models::toString(entry.connectionMode)),
             QString::fromStdString(entry.user), QString::fromStdString(entry.route.dataSource),
             QString::fromStdString(entry.route.dataSourceFilter),
             changed.join(QStringLiteral("; ")), error});
        // The JSON form comes from the model, so its keys follow `ActionLog::toJson` and not the
        // CSV header.
        list.push_back(entry.toJson());
        // One `arg` call fills all five places in a single pass, so a percent sign in a route name
        // or error is not taken for a place marker. The error brings its own leading spaces, which
        // leaves none dangling when it is empty.
        text += QStringLiteral("%1  %2  %3  %4%5\n")
                    .arg(exchange::formatLogTime(entry.timestamp), action, status, route,
                         error.isEmpty() ? QString() : QStringLiteral("  ") + error);
    }
    if (request.csv) {
        co_return csvAnswer(header, rows);
    }
    models::Json json = request.period.isEmpty() ? schemaObject() : periodJson(request, range);
    json["entries"] = std::move(list);
    co_return doneAnswer(request, text.isEmpty() ? QStringLiteral("No actions.") : text, json);
}

}  // namespace drevik::ctl
