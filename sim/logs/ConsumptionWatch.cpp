/*
 * Adds up the month's traffic, raises a signal for each threshold newly reached, and sleeps until
 * the next one is due. The highest level reported is kept with its month in the traffic log's
 * document, so a threshold is not reported twice in a month. check() has to run before schedule(),
 * which reads the stored level to pick the next threshold. The timer fires once and leads back to
 * the same two steps, so a wake that comes too early only leads to another wait.
 */
#include "sim/logs/ConsumptionWatch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "runtime/log/Logger.h"
#include "sim/logs/SimClock.h"
#include "sim/logs/TrafficLog.h"

namespace drevik::sim {

namespace {
// Ascending, and one shorter than kThresholds: a level counts the percentages reached and so
// indexes both the name of the present state and the percentage that comes next. At 85 % the level
// is 2, CRITICAL, and kPercents[2] is 100.
constexpr std::array<double, 4> kPercents = {50, 80, 100, 120};
constexpr std::array<const char*, 5> kThresholds = {"NORMAL", "WARNING", "CRITICAL", "EXCEEDED",
                                                    "SEVERELY_EXCEEDED"};
constexpr qint64 kStepMs = 60'000;
constexpr int kDaysInLimit = 30;

QDateTime monthStart(const QDateTime& now) {
    const QDate date = now.toUTC().date();
    return QDateTime(QDate(date.year(), date.month(), 1), QTime(0, 0), Qt::UTC);
}

QDateTime dayStart(const QDateTime& now) {
    return QDateTime(now.toUTC().date(), QTime(0, 0), Qt::UTC);
}

std::string monthKey(const QDateTime& now) {
    return now.toUTC().toString("yyyy-MM").toStdString();
}

int levelOf(double percent) {
    int level = 0;
    for (const double threshold : kPercents) {
        level += percent >= threshold ? 1 : 0;
    }
    return level;
}
}  // namespace

ConsumptionWatch::ConsumptionWatch(TrafficLog& traffic, double monthlyLimitGB, QObject* parent)
    : QObject(parent), traffic_(traffic), limitBytes_(monthlyLimitGB * 1e9) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &ConsumptionWatch::update);
}

int ConsumptionWatch::storedLevel() const {
    return traffic_.store().document()["traffic"]["consumption"].value("level", 0);
}

std::string ConsumptionWatch::storedMonth() const {
    return traffic_.store().document()["traffic"]["consumption"].value("month", "");
}

void ConsumptionWatch::store(const std::string& month, int level) {
    traffic_.store().change([&](Json& document) {
        document["traffic"]["consumption"] = {{"month", month}, {"level", level}};
    });
}

double ConsumptionWatch::monthlyPercent(const QDateTime& now) const {
    const double used =
        traffic_.bytesBetween(monthStart(now).toMSecsSinceEpoch(), now.toMSecsSinceEpoch());
    return 100.0 * used / limitBytes_;
}

Json ConsumptionWatch::eventBody(int level, const QDateTime& now) const {
    const double monthly = monthlyPercent(now);
    const double daily =
        100.0 * traffic_.bytesBetween(dayStart(now).toMSecsSinceEpoch(), now.toMSecsSinceEpoch()) /
        (limitBytes_ / kDaysInLimit);
    Json body = Json::object();
    body["type"] = "UserDataConsumptionStatus";
    body["threshold"] = kThresholds[static_cast<std::size_t>(level)];
    body["monthlyPercentUsed"] = std::round(monthly * 10) / 10;
    body["dailyPercentUsed"] = std::round(daily * 10) / 10;
    body["message"] = level == 0 ? std::string("A new month: your data allowance is renewed")
                                 : "You have used " + std::to_string(static_cast<int>(monthly)) +
                                       "% of your monthly data allowance";
    body["isDaily"] = false;
    return body;
}

void ConsumptionWatch::update() {
    const QDateTime now = traffic_.clock().nowUtc();
    check(now);
    schedule(now);
}

void ConsumptionWatch::check(const QDateTime& now) {
    const std::string month = monthKey(now);
    int level = storedLevel();
    // The first check of a month resets the level. Normal is announced only when a threshold had
    // been passed before; an empty store has level 0 and stays quiet.
    if (storedMonth() != month) {
        if (level > 0) {
            emit thresholdCrossed(eventBody(0, now));
        }
        level = 0;
        store(month, 0);
    }
    const int reached = levelOf(monthlyPercent(now));
    if (reached > level) {
        // Stored before the signals go out, so a slot that calls update() finds the new level and
        // does not report it again. From level 0 at 85 %, both WARNING and CRITICAL are sent, each
        // with 85 as the percentage.
        store(month, reached);
        // Every threshold passed since the last check is reported, in order.
        for (int crossed = level + 1; crossed <= reached; ++crossed) {
            log::logger().info(std::string("drevikd-sim: data consumption ") +
                               kThresholds[static_cast<std::size_t>(crossed)]);
            emit thresholdCrossed(eventBody(crossed, now));
        }
    }
}

void ConsumptionWatch::schedule(const QDateTime& now) {
    timer_.stop();
    const QDateTime nextMonth = monthStart(now).addMonths(1);
    // Without a crossing ahead the timer waits until one second past the turn of the month, when
    // monthKey() has changed.
    qint64 wake = now.msecsTo(nextMonth) + 1000;
    const int level = storedLevel();
    const auto open = traffic_.openRuns();
    if (level < static_cast<int>(kPercents.size()) && !open.empty()) {
        // Walk forward through the minutes of the runs under way to the next threshold.
        const double target = limitBytes_ * kPercents[static_cast<std::size_t>(level)] / 100.0;
        double used =
            traffic_.bytesBetween(monthStart(now).toMSecsSinceEpoch(), now.toMSecsSinceEpoch());
        const qint64 start = now.toMSecsSinceEpoch();
        const qint64 end = nextMonth.toMSecsSinceEpoch();
        for (qint64 at = start; at < end; at += kStepMs) {
            const qint64 stepEnd = std::min(end, at + kStepMs);
            double added = 0;
            for (const TrafficRun& run : open) {
                added += traffic_.model().downBytes(run, at, stepEnd) +
                         traffic_.model().upBytes(run, at, stepEnd);
            }
            // The crossing is placed inside the minute by proportion: with 0.1 GB to go and 0.2 GB
            // added in this step, the share is 0.5 and the wake falls 30 seconds into it. Testing
            // added also keeps the divisor from being zero.
            if (used + added >= target && added > 0) {
                const double share = (target - used) / added;
                wake = at - start + static_cast<qint64>(share * static_cast<double>(stepEnd - at));
                break;
            }
            used += added;
        }
    }
    // At least a moment, and no longer than a timer can wait.
    wake = std::clamp<qint64>(wake, 1, std::numeric_limits<int>::max());
    // The largest int is about 24.8 days in milliseconds, so a wait for the next month can be cut
    // short; update() then runs early and waits out the rest.
    timer_.start(static_cast<int>(wake));
}

}  // namespace drevik::sim
