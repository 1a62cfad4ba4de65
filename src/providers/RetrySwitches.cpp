/*
 * Holds a local copy of the two switches and changes it only after the service has stored the new
 * value. Both setters take the same path: store, update the copy, call changed_, return an
 * outcome. A LinkError skips the updates still to come and ends in a refusal. Taking over reported
 * values through hold() does not call changed_.
 */
#include "providers/RetrySwitches.h"

#include "link/core/LinkError.h"
#include "providers/FailurePolicy.h"

namespace drevik::providers {

RetrySwitches::RetrySwitches(AppContext& context, Store store, std::function<void()> changed)
    : context_(context), store_(std::move(store)), changed_(std::move(changed)) {}

void RetrySwitches::hold(const models::AutoRetryParams& params) {
    autoRetry_ = params.autoRetry;
    killSwitch_ = params.killSwitch;
}

QCoro::Task<FlowOutcome> RetrySwitches::setAutoRetry(bool on, runtime::Epoch::Ticket wanted) {
    try {
        // Two stores, kill switch first: if the second is refused, killSwitch_ already reads false
        // and autoRetry_ keeps its old value, which is what was stored.
        if (!on) {
            co_await wanted(store_({false, false}, models::AutoRetrySettingType::killSwitchOnly));
            killSwitch_ = false;
        }
        co_await wanted(store_({on, false}, models::AutoRetrySettingType::autoRetryOnly));
        autoRetry_ = on;
    } catch (const link::LinkError&) {
        // The switches show again what the service holds.
        changed_();
        co_return failures::refused(context_, "Switching automatic retry");
    }
    changed_();
    co_return FlowOutcome::done();
}

QCoro::Task<FlowOutcome> RetrySwitches::setKillSwitch(bool on, runtime::Epoch::Ticket wanted) {
    try {
        co_await wanted(store_({false, on}, models::AutoRetrySettingType::killSwitchOnly));
        killSwitch_ = on;
    } catch (const link::LinkError&) {
        changed_();
        co_return failures::refused(context_, "Switching the kill switch");
    }
    changed_();
    co_return FlowOutcome::done();
}

}  // namespace drevik::providers
