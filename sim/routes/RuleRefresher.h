#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "models/UserRouteStatus.h"

namespace drevik::sim {

class ActionRecorder;
class RouteEngine;
class StateStore;

// Rebuilds a running platform rule's route at the rule's refresh period ("5m" … "1d"): while the
// route is active a timer waits the period, then the route goes through a reconnect cycle on
// fresh nodes and back to active, and the action log records a refresh. `timeScale` divides every
// period, so a test sees a "5m" refresh in seconds.
class RuleRefresher : public QObject {
    Q_OBJECT
public:
    RuleRefresher(RouteEngine& routes, const StateStore& state, ActionRecorder& recorder,
                  double timeScale, QObject* parent = nullptr);
    ~RuleRefresher() override;

    // Called for every route change.
    void routeChanged(int routeId, models::UserRouteStatus status);

    // The period a rule's text names; none for "Off" or a text that names no period.
    static std::optional<std::chrono::milliseconds> periodOf(const std::string& text);

private:
    std::optional<std::chrono::milliseconds> periodOfRoute(int routeId) const;
    void refresh(int routeId);

    RouteEngine& routes_;
    const StateStore& state_;
    ActionRecorder& recorder_;
    double timeScale_;
    std::map<int, std::unique_ptr<QTimer>> timers_;
};

}  // namespace drevik::sim
