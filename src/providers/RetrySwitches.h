#pragma once

#include <QCoro/QCoroTask>

#include <functional>

#include "models/AutoRetryParams.h"
#include "providers/FlowOutcome.h"
#include "runtime/Epoch.h"

namespace drevik::providers {

class AppContext;

// The two switches a mode keeps at the service: retrying a lost connection, and the kill switch,
// which only a retrying connection has. A change shows only once the service has taken it; a
// refusal leaves what the service holds and says why.
class RetrySwitches {
public:
    // How the mode stores a change at the service.
    using Store =
        std::function<QCoro::Task<void>(models::AutoRetryParams, models::AutoRetrySettingType)>;

    // `changed` tells the mode's views to show the switches again.
    RetrySwitches(AppContext& context, Store store, std::function<void()> changed);

    bool autoRetry() const { return autoRetry_; }
    bool killSwitch() const { return killSwitch_; }
    // What the service reported.
    void hold(const models::AutoRetryParams& params);

    // Turning retrying off turns the kill switch off first.
    QCoro::Task<FlowOutcome> setAutoRetry(bool on, runtime::Epoch::Ticket wanted);
    QCoro::Task<FlowOutcome> setKillSwitch(bool on, runtime::Epoch::Ticket wanted);

private:
    AppContext& context_;
    Store store_;
    std::function<void()> changed_;
    bool autoRetry_ = false;
    bool killSwitch_ = false;
};

}  // namespace drevik::providers
