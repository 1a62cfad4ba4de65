#pragma once

#include <QCoro/QCoroTask>

#include "link/core/ServiceEvents.h"

namespace drevik::providers {

// The service's events that concern the whole program, handled by the application object.
class ApplicationEvents {
public:
    virtual ~ApplicationEvents() = default;

    // The service reported the stored token valid or invalid.
    virtual QCoro::Task<void> handleTokenValidity() = 0;
    // The data consumption crossed a threshold.
    virtual QCoro::Task<void> handleDataConsumptionNotify(link::ConsumptionThreshold threshold,
                                                          double monthlyPercent) = 0;
};

}  // namespace drevik::providers
