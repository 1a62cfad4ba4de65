#pragma once

#include <QObject>
#include <QTimer>

#include "providers/ModeController.h"

namespace drevik::providers {

class AppContext;

// The controller of the invisible-access page. For now it holds what the shell relies on: the
// waiting flag the navigation guard reads, the map toggle the window drives, the ready state
// that navigation clears and the switches it reloads. The page's node lists, constraint and
// connect operation grow here with the page.
class InvisibleAccessProvider : public QObject, public ModeController {
    Q_OBJECT
public:
    explicit InvisibleAccessProvider(AppContext& context, QObject* parent = nullptr);

    // A start was requested and no route event has arrived yet.
    bool waiting() const { return waiting_; }
    // Sets `waiting` and (re)starts its timer, which clears it after the waiting time-out.
    void startWaiting();
    bool canToggleMap() const { return canToggleMap_; }
    void setCanToggleMap(bool canToggle);
    bool showCustomNodes() const { return showCustomNodes_; }
    void toggleCustomNodes();
    bool autoRetry() const { return autoRetry_; }
    bool killSwitch() const { return killSwitch_; }

    // Ends `waiting` (the route argument is not needed here).
    QCoro::Task<void> onStatusChanged(std::optional<models::DrevikRoute> route) override;
    QCoro::Task<void> refreshOnce() override;
    // Reloads the two switches from the service, closes the customisation panel, notifies.
    QCoro::Task<void> clearReadyState();
    // Closes the customisation panel.
    void reset();
    // reset, then notify.
    void clearInvisibleAccess();

signals:
    void changed();

private:
    AppContext& context_;
    bool waiting_ = false;
    QTimer waitTimer_;
    bool canToggleMap_ = true;
    bool showCustomNodes_ = false;
    bool autoRetry_ = false;
    bool killSwitch_ = false;
};

}  // namespace drevik::providers
