#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>
#include <optional>
#include <vector>

#include "exchange/AuditLogData.h"
#include "models/ActionLog.h"
#include "models/TrafficLog.h"
#include "providers/AuditLogWork.h"
#include "runtime/Epoch.h"

namespace drevik::providers {

class AppContext;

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
    exchange::ActionSortColumn sortColumn() const { return sortColumn_; }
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
    void clickSort(exchange::ActionSortColumn column);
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
    exchange::ActionLogKeys keys_;
    std::vector<int> order_;
    std::vector<int> shown_;
    QString logPath_;
    exchange::ActionSortColumn sortColumn_ = exchange::ActionSortColumn::timestamp;
    bool ascending_ = false;
    QString filter_;
    int errors_ = 0;
    int warnings_ = 0;
};

}  // namespace drevik::providers
