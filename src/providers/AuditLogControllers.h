#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>
#include <optional>
#include <vector>

#include "models/ActionLog.h"
#include "models/TrafficLog.h"
#include "providers/AuditLogData.h"
#include "runtime/Epoch.h"

namespace drevik::providers {

class AppContext;

// Logs this long or longer are grouped or sorted on a worker thread, so the window keeps
// drawing while a month of history is worked through.
inline constexpr std::size_t kOffThreadEntries = 1'000;

// The traffic log of the chosen period, grouped into one row per run. One per audit-log dialog:
// it lives and dies with its screen.
class TrafficLogsController : public QObject {
    Q_OBJECT
public:
    explicit TrafficLogsController(AppContext& context, QObject* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<QString>& errorText() const { return error_; }
    const std::optional<models::TrafficLog>& log() const { return log_; }
    const std::vector<GroupedRouteEntry>& rows() const { return rows_; }
    // The chart's bars over the range of the shown log.
    const std::vector<TrafficBucket>& buckets() const { return buckets_; }
    double totalDownload() const { return totalDown_; }
    double totalUpload() const { return totalUp_; }
    TimePeriod period() const { return period_; }
    const std::optional<QDateTime>& customStart() const { return customStart_; }
    const std::optional<QDateTime>& customEnd() const { return customEnd_; }
    // The range the shown log was asked for.
    TimeRange range() const { return range_; }

    // Loads the log of the current period (the refresh button, "Retry").
    QCoro::Task<void> load();
    // A period of the menu other than the custom range: loads it.
    QCoro::Task<void> choosePeriod(TimePeriod period);
    // The custom range dialog answered: loads that range.
    QCoro::Task<void> chooseCustomRange(QDateTime start, QDateTime end);
    // The custom range dialog was cancelled: the menu shows the last 24 hours, the table stays.
    void cancelCustomRange();

signals:
    void changed();

private:
    AppContext& context_;
    runtime::Epoch epoch_{this};
    bool loading_ = true;
    std::optional<QString> error_;
    std::optional<models::TrafficLog> log_;
    std::vector<GroupedRouteEntry> rows_;
    std::vector<TrafficBucket> buckets_;
    double totalDown_ = 0;
    double totalUp_ = 0;
    TimePeriod period_ = TimePeriod::last24Hours;
    std::optional<QDateTime> customStart_;
    std::optional<QDateTime> customEnd_;
    TimeRange range_;
};

// What came of a change of the action log's directory.
struct LogPathOutcome {
    enum class Kind { unchanged, updated, refused };
    Kind kind = Kind::unchanged;
    // The new path, or the service's reason for refusing it.
    QString text;
};

// The action log, sorted and filtered, and the directory the service writes it to.
class ActionLogsController : public QObject {
    Q_OBJECT
public:
    explicit ActionLogsController(AppContext& context, QObject* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<QString>& errorText() const { return error_; }
    const std::vector<models::ActionLog>& entries() const { return entries_; }
    // The indexes of the entries shown, in the current sort, after the filter.
    const std::vector<int>& shown() const { return shown_; }
    const models::ActionLog& shownEntry(int position) const {
        return entries_[static_cast<std::size_t>(shown_[static_cast<std::size_t>(position)])];
    }
    const QString& logPath() const { return logPath_; }
    ActionSortColumn sortColumn() const { return sortColumn_; }
    bool ascending() const { return ascending_; }
    const QString& filter() const { return filter_; }
    // Among the shown entries.
    int errorCount() const { return errors_; }
    int warningCount() const { return warnings_; }
    // The user as the table shows it.
    QString userText(const models::ActionLog& entry) const;

    QCoro::Task<void> load();
    QCoro::Task<void> loadPath();
    // A click on a sortable header: the same column flips, another sorts newest first for the
    // time and ascending for the rest.
    void clickSort(ActionSortColumn column);
    // Back to the newest first.
    void resetSort();
    void setFilter(const QString& filter);
    // Trims the text; an empty or unchanged path sends nothing. Reloads the entries once the
    // service has moved the log.
    QCoro::Task<LogPathOutcome> changeLogPath(QString path);

signals:
    void changed();

private:
    void sortAndFilter();
    // Errors and warnings among the shown entries, as the totals beside them.
    void countLevels();

    AppContext& context_;
    // A newer load of the entries makes an older one stale; the directory has its own.
    runtime::Epoch epoch_{this};
    runtime::Epoch pathEpoch_{this};
    bool loading_ = true;
    std::optional<QString> error_;
    std::vector<models::ActionLog> entries_;
    ActionLogKeys keys_;
    std::vector<int> order_;
    std::vector<int> shown_;
    QString logPath_;
    ActionSortColumn sortColumn_ = ActionSortColumn::timestamp;
    bool ascending_ = false;
    QString filter_;
    int errors_ = 0;
    int warnings_ = 0;
};

}  // namespace drevik::providers
