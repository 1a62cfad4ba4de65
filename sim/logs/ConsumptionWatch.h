#pragma once

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include "sim/SimReply.h"

namespace drevik::sim {

class TrafficLog;

// Data consumption against the monthly limit. Crossing 50, 80, 100 and 120 % of the limit
// reports the thresholds warning, critical, exceeded and severely exceeded (once each per
// month); a new month reports normal again. Nothing is counted in the background: the time of
// the next crossing is worked out from the routes under way, and one timer waits for it.
class ConsumptionWatch : public QObject {
    Q_OBJECT
public:
    ConsumptionWatch(TrafficLog& traffic, double monthlyLimitGB, QObject* parent = nullptr);

    // Checks now and waits for the next crossing; call whenever a route starts or stops.
    void update();
    double monthlyPercent(const QDateTime& now) const;

signals:
    // The body of a UserDataConsumptionStatus event.
    void thresholdCrossed(const drevik::sim::Json& body);

private:
    void check(const QDateTime& now);
    void schedule(const QDateTime& now);
    int storedLevel() const;
    std::string storedMonth() const;
    void store(const std::string& month, int level);
    Json eventBody(int level, const QDateTime& now) const;

    TrafficLog& traffic_;
    double limitBytes_;
    QTimer timer_;
};

}  // namespace drevik::sim
