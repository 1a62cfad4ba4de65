#pragma once

#include <QCoro/QCoroTask>
#include <optional>

#include "models/DrevikRoute.h"

namespace drevik::providers {

// What the shell asks of the controller of each application mode.
class ModeController {
public:
    virtual ~ModeController() = default;

    // A route event arrived while this mode is current; the route as the service now reports it,
    // or none when the service no longer knows it.
    virtual QCoro::Task<void> onStatusChanged(std::optional<models::DrevikRoute> route) = 0;
    // One load of the page's data, for when the refresh period is zero and no timer does it.
    virtual QCoro::Task<void> refreshOnce() = 0;
};

}  // namespace drevik::providers
