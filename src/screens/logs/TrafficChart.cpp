/*
 * Draws traffic buckets as stacked download and upload bars under a heading with the totals.
 * setData() keeps a copy of the buckets and their length, then rebuilds series and axes from
 * scratch in a unit that suits the tallest bar. Hovering a bar looks its index up in that copy
 * through barText(), so the bars and the stored buckets must stay in the same order.
 */
#include "screens/logs/TrafficChart.h"

#include <QDateTime>
#include <QLabel>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QStackedBarSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>

#include "components/kit/KitColours.h"
#include "components/kit/KitFonts.h"
#include "i18n/LocaleSettings.h"
#include "screens/logs/LogFormat.h"

namespace drevik::screens::logs {

namespace {
// A day in milliseconds. Buckets at least this long are labelled by date, shorter ones by time of
// day.
constexpr std::int64_t kDay = 24 * 3'600'000LL;

// Bytes scaled to the unit of the largest bar, so the axis reads in whole units.
struct Scale {
    double divisor = 1;
    QString unit = QStringLiteral("B");
};
// Steps are powers of 1024 and the limits are inclusive: 1023 stays in B with divisor 1, 1024
// becomes 1 KB, and 5242880 gets divisor 1048576 and is drawn as 5 MB.
Scale scaleFor(double largest) {
    if (largest >= 1024.0 * 1024 * 1024) {
        return {1024.0 * 1024 * 1024, QStringLiteral("GB")};
    }
    if (largest >= 1024.0 * 1024) {
        return {1024.0 * 1024, QStringLiteral("MB")};
    }
    if (largest >= 1024.0) {
        return {1024.0, QStringLiteral("KB")};
    }
    return {};
}
}  // namespace

TrafficChart::TrafficChart(const i18n::LocaleSettings& locale, QWidget* parent)
    : QWidget(parent), locale_(locale) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 6, 12, 0);
    column->setSpacing(2);
    heading_ = new QLabel(this);
    heading_->setFont(components::KitFonts::text(12, QFont::DemiBold));
    column->addWidget(heading_);
    chart_ = new QChart;
    chart_->legend()->setVisible(true);
    chart_->legend()->setAlignment(Qt::AlignRight);
    chart_->setMargins(QMargins(0, 0, 0, 0));
    chart_->setBackgroundRoundness(0);
    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setMinimumHeight(150);
    // Hovering names a bar; the keyboard reads the same traffic in the table below.
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setMaximumHeight(190);
    view_->setAccessibleName(locale_.translations().auditLog().trafficLogs());
    column->addWidget(view_);
}

QString TrafficChart::barText(int index) const {
    // An index outside the stored buckets gives an empty text instead of reading past the vector.
    if (index < 0 || index >= barCount()) {
        return {};
    }
    const auto audit = locale_.translations().auditLog();
    const exchange::TrafficBucket& bucket = buckets_[static_cast<std::size_t>(index)];
    const QDateTime start = QDateTime::fromMSecsSinceEpoch(bucket.startMs).toLocalTime();
    // A daily bucket needs only its date. An hourly one starting at 13:00 local time adds 3600000
    // ms for its end and reads "13:00 - 14:00" after the date.
    const QString when = bucketMs_ >= kDay
                             ? start.toString(QStringLiteral("yyyy-MM-dd"))
                             : start.toString(QStringLiteral("yyyy-MM-dd HH:mm")) +
                                   QStringLiteral(" - ") +
                                   start.addMSecs(bucketMs_).toString(QStringLiteral("HH:mm"));
    return QStringLiteral("%1\n%2: %3\n%4: %5")
        .arg(when, audit.download(), formatBytes(bucket.download), audit.upload(),
             formatBytes(bucket.upload));
}

void TrafficChart::setData(const std::vector<exchange::TrafficBucket>& buckets,
                           std::int64_t bucketMs, double totalDownload, double totalUpload) {
    // Stored first, since barCount() and barText() answer from these members and the loops below
    // walk them.
    buckets_ = buckets;
    bucketMs_ = bucketMs;
    const auto audit = locale_.translations().auditLog();
    heading_->setText(QStringLiteral("%1: %2    %3: %4")
                          .arg(audit.download(), formatBytes(totalDownload), audit.upload(),
                               formatBytes(totalUpload)));
    // removeAllSeries() deletes the series, but removeAxis() hands the axis back to the caller,
    // hence the delete. axes() returns a separate list, so removing does not disturb the loop.
    chart_->removeAllSeries();
    for (QAbstractAxis* axis : chart_->axes()) {
        chart_->removeAxis(axis);
        delete axis;
    }
    double largest = 0;
    for (const exchange::TrafficBucket& bucket : buckets_) {
        // The two parts are stacked, so a bar's height is their sum: 3 MB down and 2 MB up need
        // room for 5 MB.
        largest = std::max(largest, bucket.download + bucket.upload);
    }
    const Scale scale = scaleFor(largest);
    auto* down = new QBarSet(audit.download());
    auto* up = new QBarSet(audit.upload());
    down->setColor(kDownBlue);
    down->setBorderColor(kDownBlue);
    up->setColor(kUpGreen);
    up->setBorderColor(kUpGreen);
    QStringList categories;
    const bool daily = bucketMs_ >= kDay;
    // Label every bar when few, else about twelve, so the labels never overlap.
    const int every = std::max<int>(1, static_cast<int>(buckets_.size() + 11) / 12);
    int position = 0;
    for (const exchange::TrafficBucket& bucket : buckets_) {
        down->append(bucket.download / scale.divisor);
        up->append(bucket.upload / scale.divisor);
        const QDateTime start = QDateTime::fromMSecsSinceEpoch(bucket.startMs).toLocalTime();
        QString label = start.toString(daily ? QStringLiteral("MMM dd") : QStringLiteral("HH:mm"));
        // Category labels must be unique; the unlabelled ones differ by their invisible width.
        categories.append(position % every == 0 ? label : QString(position, QChar(0x200B)));
        ++position;
    }
    auto* series = new QStackedBarSeries;
    series->append(down);
    series->append(up);
    series->setBarWidth(0.8);
    // The series has to be in the chart before an axis can be attached to it.
    chart_->addSeries(series);
    auto* xAxis = new QBarCategoryAxis;
    xAxis->append(categories);
    xAxis->setGridLineVisible(false);
    xAxis->setLabelsFont(components::KitFonts::text(9));
    chart_->addAxis(xAxis, Qt::AlignBottom);
    series->attachAxis(xAxis);
    auto* yAxis = new QValueAxis;
    yAxis->setLabelFormat(QStringLiteral("%.0f ") + scale.unit);
    // A tenth of headroom above the tallest bar: 5 MB gives an axis up to 5.5. The minimum of 1
    // keeps the range from collapsing when there is no traffic.
    yAxis->setRange(0, std::max(1.0, largest / scale.divisor * 1.1));
    yAxis->setTickCount(4);
    yAxis->setLabelsFont(components::KitFonts::text(9));
    chart_->addAxis(yAxis, Qt::AlignLeft);
    series->attachAxis(yAxis);
    // Connected on each call because the series is new each time; the earlier connection went with
    // the deleted series.
    connect(series, &QStackedBarSeries::hovered, this, [this](bool status, int index, QBarSet*) {
        if (status) {
            QToolTip::showText(QCursor::pos(), barText(index), view_);
        } else {
            QToolTip::hideText();
        }
    });
}

}  // namespace drevik::screens::logs
