#pragma once

#include <QObject>

namespace drevik::runtime {

// Tells when the machine wakes from suspend: logind's PrepareForSleep(false) on the system bus.
// Without a system bus (or logind) it never tells, and nothing else changes.
class SleepWatch : public QObject {
    Q_OBJECT
public:
    explicit SleepWatch(QObject* parent = nullptr);

    // Subscribes to the signal; false when there is no system bus to subscribe on.
    bool start();

signals:
    void resumed();

private slots:
    void onPrepareForSleep(bool sleeping);
};

}  // namespace drevik::runtime
