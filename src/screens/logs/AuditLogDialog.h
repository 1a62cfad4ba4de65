#pragma once

#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace drevik::providers {
class AppContext;
}

namespace drevik::screens::logs {

class ActionLogsScreen;
class TrafficLogsScreen;

// The two logs of the service in one dialog: the action log and the traffic log, both built (and
// loading) at once, each keeping its state while the other tab shows.
class AuditLogDialog : public QWidget {
    Q_OBJECT
public:
    explicit AuditLogDialog(providers::AppContext& context, QWidget* parent = nullptr);
    ~AuditLogDialog() override;

    QTabBar* tabs() const { return tabs_; }
    ActionLogsScreen* actions() const { return actions_; }
    TrafficLogsScreen* traffic() const { return traffic_; }
    void selectTab(int index);
    int selectedTab() const;

    QSize sizeHint() const override;

private:
    QTabBar* tabs_;
    QStackedWidget* pages_;
    ActionLogsScreen* actions_;
    TrafficLogsScreen* traffic_;
};

// Opens the audit-log dialog over the window that holds `view`.
AuditLogDialog* showAuditLogDialog(providers::AppContext& context, QWidget* view);

}  // namespace drevik::screens::logs
