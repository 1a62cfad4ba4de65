#pragma once

#include <QObject>
#include <QString>

#include <QCoro/QCoroTask>
#include <optional>

#include "link/api/ServiceInfo.h"
#include "link/core/ServiceEvents.h"
#include "models/ApplicationMode.h"
#include "models/DrevikRoute.h"
#include "models/RouteTable.h"
#include "runtime/Epoch.h"

namespace drevik::i18n {
class Translations;
}

namespace drevik::providers {

class AppContext;

// What no single page owns: the loading screen's status text, the route table (the client's copy
// of the service's routes), the application mode the service last reported, and the service's
// events, which it turns into notifications and hands on to the current mode's controller and the
// application object.
class GlobalProvider : public QObject {
    Q_OBJECT
public:
    explicit GlobalProvider(AppContext& context, QObject* parent = nullptr);
    ~GlobalProvider() override;

    // --- Status text of the loading screen ---
    const std::optional<QString>& statusMessage() const { return statusMessage_; }
    void setStatus(std::optional<QString> text);
    // The link broke: the lost-connection text, and back to the loading page, forced.
    void setAppCrash();

    // --- Start and reset ---
    // The build check runs at once, before the first suspension: when the service belongs to
    // another build the status holds the mismatch text, buildMismatch() is true and nothing else
    // happens. Otherwise the route table is fetched (not awaited), the mode read, the service's
    // events subscribed and the status set to the service's pre-boot error.
    QCoro::Task<void> init(link::ServiceInfo info);
    bool buildMismatch() const { return buildMismatch_; }
    // Empties the route table and the status, without notification. Work still under way for the
    // previous connection stops acting.
    void reset();

    // --- Route table ---
    const models::RouteTable& routeTable() const { return routeTable_; }
    // Puts every route the service lists into the table; routes it leaves out stay.
    QCoro::Task<void> fetchRouteTable();
    // For the mode controllers' provisional entries; both notify.
    void putRoute(const models::DrevikRoute& route);
    void removeRoute(int routeId);

    bool isAnyRouteActive() const { return routeTable_.isAnyRouteActive(); }
    bool isAnyAnonymisationPlatformRouteActive() const {
        return routeTable_.isAnyAnonymisationPlatformRouteActive();
    }
    bool isAnyServiceActive() const { return routeTable_.isAnyServiceActive(); }
    // The table's first privacy route, whatever its status: says whether there is one.
    std::optional<models::DrevikRoute> privacyRoute() const { return routeTable_.privacyRoute(); }
    // The route the access page shows and acts on (its status, its nodes, its map path, its
    // retry countdown) and the sign-out waits for: the latest privacy route that is not
    // ROUTE_INACTIVE, else a stopped one. Stopped routes the service still lists stay in the
    // table ahead of a newer running one, so the first privacy route would show a stale status.
    std::optional<models::DrevikRoute> accessRoute() const { return routeTable_.accessRoute(); }
    models::RouteTable::ServiceRoutes serviceRoutes() const { return routeTable_.serviceRoutes(); }
    int totalActiveRoutes() const { return routeTable_.totalActiveRoutes(); }
    bool areAllRoutesActive() const { return routeTable_.areAllRoutesActive(); }
    // Whole seconds until the service's next automatic retry of the route (at least 1), or none
    // when the service cannot say.
    QCoro::Task<std::optional<int>> getAutoReconnectStatus(int routeId);

    // --- Other state ---
    models::ApplicationMode applicationMode() const { return applicationMode_; }
    void setApplicationMode(models::ApplicationMode mode);
    bool isRouteConnected() const { return isRouteConnected_; }
    bool routeStarted() const { return routeStarted_; }
    void setRouteStarted(bool started);
    bool isTokenValid() const { return isTokenValid_; }

    // --- Service events ---
    QCoro::Task<void> dispatchRouteStatusChanged(link::UserRouteEventArgs event);
    QCoro::Task<void> dispatchTokenStatusChanged(link::TokenManagerEventArgs event);
    QCoro::Task<void> dispatchDataConsumptionStatusChanged(link::DataConsumptionEventArgs event);
    // "Status: " and the status's text, as a desktop notification, only while somebody is
    // signed in.
    void dispatchSendNotification(models::UserRouteStatus status);

    static QString statusText(const i18n::Translations& texts, models::UserRouteStatus status);

signals:
    void changed();
    // One route of the table changed or left it; `changed` follows. The pages that show one row
    // per route redraw that row alone.
    void routeChanged(int routeId);
    // A desktop notification to send; the application passes it to the desktop.
    void notificationRequested(const QString& text);

private:
    void subscribeToServiceEvents();
    QCoro::Task<void> forwardToModeController(std::optional<models::DrevikRoute> route);

    AppContext& context_;
    std::optional<QString> statusMessage_;
    bool buildMismatch_ = false;
    bool isRouteConnected_ = false;
    models::ApplicationMode applicationMode_ = models::ApplicationMode::invisibleAccess;
    models::RouteTable routeTable_;
    bool routeStarted_ = false;
    bool isTokenValid_ = true;
    // Moved on by every reset: work begun for an earlier connection ends at its next wait.
    runtime::Epoch epoch_{this};
};

}  // namespace drevik::providers
