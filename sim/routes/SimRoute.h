#pragma once

#include <QDateTime>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

#include "models/UserRouteStatus.h"
#include "sim/SimReply.h"
#include "sim/network/NodePicker.h"

namespace drevik::sim {

// What a start asks for.
struct RouteRequest {
    std::string mode = "privacy";  // "privacy" or "tunnel"
    Json constraint = Json::object();
    Json service = nullptr;  // the organisation's service a tunnel route reaches
    std::string origin;      // "access", "platform:<key>", "service:<id>", "gateway", "tunnel"
    bool autoReconnect = false;
    bool killSwitch = false;
};

// One route the service runs, with its one pending transition.
struct SimRoute {
    int id = 0;
    RouteRequest request;
    HopAddresses nodes;
    models::UserRouteStatus status = models::UserRouteStatus::PENDING_START;
    QDateTime changedAt;
    // One run: from ROUTE_ACTIVE until the route goes down or is rebuilt.
    std::string runId;
    QDateTime activeSince;
    // Automatic retry: the attempt under way, when its wait began, how long it waits, and how
    // many attempts are still to fail (-1: all).
    int attempt = 0;
    QDateTime attemptWaitStart;
    int attemptDelayMs = 0;
    int failuresLeft = 0;

    std::unique_ptr<QTimer> step;
    std::function<void()> next;
    std::unique_ptr<QTimer> chaos;
};

}  // namespace drevik::sim
