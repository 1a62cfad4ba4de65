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

// The traffic log of the chosen period, grouped into one row per run. One per audit-log dialog:
// it lives and dies with its screen.
class TrafficLogsController : public QObject {
    Q_OBJECT
public:
    explicit TrafficLogsController(AppContext& context, QObject* parent = nullptr);

    bool loading() const { return loading_; }
    const std::optional<QString>& errorText() const { return error_; }
    const std::optional<models::TrafficLog>& log() const { return log_; }
    const std::vector<exchange::GroupedRouteEntry>& rows() const { return rows_; }
    // The chart's bars over the range of the shown log.
    const std::vector<exchange::TrafficBucket>& buckets() const { return buckets_; }
    double totalDownload() const { return totalDown_; }
    double totalUpload() const { return totalUp_; }
    exchange::TimePeriod period() const { return period_; }
    const std::optional<QDateTime>& customStart() const { return customStart_; }
    const std::optional<QDateTime>& customEnd() const { return customEnd_; }
    // The range the shown log was asked for.
    exchange::TimeRange range() const { return range_; }

    // Loads the log of the current period (the refresh button, "Retry").
    QCoro::Task<void> load();
    // A period of the menu other than the custom range: loads it.
    QCoro::Task<void> choosePeriod(exchange::TimePeriod period);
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
    std::vector<exchange::GroupedRouteEntry> rows_;
    std::vector<exchange::TrafficBucket> buckets_;
    double totalDown_ = 0;
    double totalUp_ = 0;
    exchange::TimePeriod period_ = exchange::TimePeriod::last24Hours;
    std::optional<QDateTime> customStart_;
    std::optional<QDateTime> customEnd_;
    exchange::TimeRange range_;
};

}  // namespace drevik::providers
