#pragma once

#include <QWidget>

#include <vector>

#include "exchange/AuditLogData.h"

class QLabel;
QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
class QBarSet;
class QStackedBarSeries;
class QBarCategoryAxis;
class QValueAxis;
QT_END_NAMESPACE

namespace drevik::i18n {
class LocaleSettings;
}

namespace drevik::screens::logs {

// Download and upload over the chosen period as stacked bars, an hour or a day each, with the
// totals above. Hovering a bar names its time and bytes.
class TrafficChart : public QWidget {
    Q_OBJECT
public:
    explicit TrafficChart(const i18n::LocaleSettings& locale, QWidget* parent = nullptr);

    void setData(const std::vector<exchange::TrafficBucket>& buckets, std::int64_t bucketMs,
                 double totalDownload, double totalUpload);
    // What hovering bar `index` shows.
    QString barText(int index) const;
    int barCount() const { return static_cast<int>(buckets_.size()); }
    QChartView* view() const { return view_; }

private:
    const i18n::LocaleSettings& locale_;
    QLabel* heading_;
    QChartView* view_;
    QChart* chart_;
    std::vector<exchange::TrafficBucket> buckets_;
    std::int64_t bucketMs_ = 3'600'000;
};

}  // namespace drevik::screens::logs
