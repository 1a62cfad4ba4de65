#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>

#include "config/BuildConfig.h"

namespace drevik::providers {

// Every delay the application waits on, from one place so tests can run them in milliseconds.
// The defaults are the product's values.
struct AppTimings {
    // A failed boot or a lost link boots again after this long.
    std::chrono::milliseconds rebootDelay{5000};
    // Page loads that met a platform error try again after this long.
    std::chrono::milliseconds retryDelay{5000};
    // How long a mode waits for the first event of a route it started.
    std::chrono::milliseconds waitingTimeout{config::TIMEOUT_FOR_WAITING_STATUS};
    // Between asking the service to stop every route and closing the link at window close.
    std::chrono::milliseconds closeGrace{200};
    // When the stops have not all been answered after the grace, the close waits for them up to
    // this long in all, so a slow service still stops the routes before the link goes.
    std::chrono::milliseconds closeStopLimit{3000};
    // At sign-out, while routes are still listed, so their stops can land first.
    std::chrono::milliseconds signOutWait{1000};
    // The wall clock the logs' periods are measured from; a test pins it to the instant its
    // service's clock is pinned to, so the data it reads does not depend on the day it runs.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
};

}  // namespace drevik::providers
