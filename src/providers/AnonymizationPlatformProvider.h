#pragma once

#include <QObject>

#include "providers/ModeController.h"
#include "providers/WaitingFlags.h"

namespace drevik::providers {

class AppContext;

// The controller of the anonymisation-platform page. For now it holds what the shell relies on:
// the per-rule waiting flags the navigation guard reads. The rules, their routes and the route
// events' effect on them grow here with the page.
class AnonymizationPlatformProvider : public QObject, public ModeController {
    Q_OBJECT
public:
    explicit AnonymizationPlatformProvider(AppContext& context, QObject* parent = nullptr);

    const WaitingFlags& waitingForStatus() const { return waitingForStatus_; }
    bool isWaitingForAnyRule() const { return waitingForStatus_.any(); }
    // Sets the rule's flag and starts its waiting time-out; notifies.
    void startWaiting(const std::string& ruleKey);

    // Notifies; matching the route to its rule comes with the rule table.
    QCoro::Task<void> onStatusChanged(std::optional<models::DrevikRoute> route) override;
    QCoro::Task<void> refreshOnce() override;
    // The link to the service restarts: no route event for an earlier start will come.
    void reset() override;
    bool isWaiting() const override { return isWaitingForAnyRule(); }

signals:
    void changed();

private:
    WaitingFlags waitingForStatus_;
};

}  // namespace drevik::providers
