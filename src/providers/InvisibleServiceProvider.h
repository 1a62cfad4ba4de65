#pragma once

#include <QObject>

#include "providers/ModeController.h"
#include "providers/WaitingFlags.h"

namespace drevik::providers {

class AppContext;

// The controller of the invisible-services page. For now it holds what the shell relies on: the
// per-service waiting flags the navigation guard reads, ended by route events and the waiting
// time-out. The service list, its loads and the connect operation grow here with the page.
class InvisibleServiceProvider : public QObject, public ModeController {
    Q_OBJECT
public:
    explicit InvisibleServiceProvider(AppContext& context, QObject* parent = nullptr);

    const WaitingFlags& waiting() const { return waiting_; }
    bool isWaitingForAnyService() const { return waiting_.any(); }
    // Sets the service's flag and starts its waiting time-out; notifies.
    void startWaiting(const std::string& serviceId);

    // Ends the waiting of the route's service; notifies.
    QCoro::Task<void> onStatusChanged(std::optional<models::DrevikRoute> route) override;
    QCoro::Task<void> refreshOnce() override;
    // The link to the service restarts: no route event for an earlier start will come.
    void reset() override;
    bool isWaiting() const override { return isWaitingForAnyService(); }

signals:
    void changed();

private:
    WaitingFlags waiting_;
};

}  // namespace drevik::providers
