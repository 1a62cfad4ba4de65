#pragma once

#include <QString>
#include <QStringList>

#include <QCoro/QCoroTask>
#include <optional>

#include "link/api/ServiceLog.h"
#include "models/SDKConfig.h"
#include "providers/FlowOutcome.h"

namespace drevik::providers {

class AppContext;

// What the settings dialog shows when it opens: read from the service (and the desktop's
// start-at-login entry) each time, never kept.
struct ApplicationSettingsSnapshot {
    bool launchAtStartup = false;
    models::SDKConfig config;
};

// The service settings the application settings dialog reads and changes. A change counts once
// the service has stored it; a refusal comes back as the alert to show, and the dialog shows
// again what the service holds. Its operations keep nothing of this object across a wait, so
// the dialog that owns it may close while one is under way.
class ApplicationSettings {
public:
    explicit ApplicationSettings(AppContext& context) : context_(context) {}

    // The refresh periods and connection ports in menu order; "Auto" is no fixed port.
    static const QStringList& refreshPeriods();
    static const QStringList& connectionPorts();
    static QString portText(std::optional<int> port);
    static std::optional<int> portFromText(const QString& text);
    // Four dot-separated whole numbers in 10.0.0.0/8, 172.16.0.0/12 or 192.168.0.0/16.
    static bool isPrivateAddress(const QString& text);
    // The configuration with the debug log switched: Info when it was Debug, Debug otherwise.
    static models::SDKConfig withDebugToggled(const models::SDKConfig& config);

    QCoro::Task<ApplicationSettingsSnapshot> load();
    // The service's one DNS server, empty when it has none.
    QCoro::Task<QString> dnsServer();
    void setLaunchAtStartup(bool enabled);
    // Sends the configuration with the timestamps switched (no restart), then switches the
    // client's own timestamps.
    QCoro::Task<FlowOutcome> setTimestamps(models::SDKConfig config, bool enabled);
    QCoro::Task<FlowOutcome> setDnsServer(QString text);
    // Sets the configuration, then restarts the service; the link drops and the application
    // reconnects by itself.
    QCoro::Task<void> applyAndRestart(models::SDKConfig config);

    QCoro::Task<QString> refreshPeriod();
    // The pages follow once the service has stored the period.
    QCoro::Task<FlowOutcome> chooseRefreshPeriod(QString period);

    QCoro::Task<link::ServiceLog> serviceLog();

private:
    AppContext& context_;
};

}  // namespace drevik::providers
