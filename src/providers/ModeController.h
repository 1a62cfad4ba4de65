#pragma once

#include <QCoro/QCoroTask>
#include <optional>
#include <stdexcept>

#include "models/ApplicationMode.h"
#include "models/DrevikRoute.h"

namespace drevik::providers {

// What the shell asks of the controller of each application mode.
class ModeController {
public:
    virtual ~ModeController() = default;

    // A route event arrived while this mode is current; the route as the service now reports it,
    // or none when the service no longer knows it.
    virtual QCoro::Task<void> onStatusChanged(std::optional<models::DrevikRoute> route) = 0;
    // The page has gone: what it showed is read again for the next visit.
    virtual QCoro::Task<void> clearReadyState() { co_return; }
    // The link to the service restarts: state that belonged to the old connection goes.
    virtual void reset() {}
    // A route this mode started has not reported yet: the shell must not leave the page.
    virtual bool isWaiting() const { return false; }

    // The mode this controller was registered for: what it stores as the service's mode when it
    // starts a route.
    models::ApplicationMode mode() const {
        if (!mode_) {
            throw std::logic_error("a mode's controller is registered before it is used");
        }
        return *mode_;
    }

private:
    friend class ModeRegistry;
    std::optional<models::ApplicationMode> mode_;
};

}  // namespace drevik::providers
