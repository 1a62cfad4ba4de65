#pragma once

#include <QObject>
#include <QTimer>

#include <QCoro/QCoroTask>
#include <chrono>
#include <memory>

#include "link/OneShot.h"

namespace drevik::ctl {

// Waits for the next emission of `signal`: true when it came, false when `timeout` ran out first
// (a negative timeout waits for ever). The connection and the timer end with the wait, and the
// waiter resumes from the event loop, never inside the emission.
template <typename Sender, typename Signal>
QCoro::Task<bool> nextEmission(Sender* sender, Signal signal,
                               std::chrono::milliseconds timeout = std::chrono::milliseconds(-1)) {
    const link::OneShot<bool> shot;
    const auto scope = std::make_unique<QObject>();
    QObject::connect(sender, signal, scope.get(), [shot] { shot.complete(true); });
    if (timeout.count() >= 0) {
        QTimer::singleShot(timeout, scope.get(), [shot] { shot.complete(false); });
    }
    co_return co_await shot;
}

}  // namespace drevik::ctl
