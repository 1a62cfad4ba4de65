#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <chrono>

namespace drevik::bench {

// Runs the event loop until `condition` holds or `timeout` passes; false on a time-out. The loop
// sleeps until an event comes, waking at least every `slice` to read the deadline.
template <typename Condition>
bool waitFor(Condition condition, std::chrono::milliseconds timeout,
             std::chrono::milliseconds slice = std::chrono::milliseconds(50)) {
    QDeadlineTimer deadline(timeout);
    while (!condition()) {
        if (deadline.hasExpired()) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents,
                                        static_cast<int>(slice.count()));
    }
    return true;
}

}  // namespace drevik::bench
