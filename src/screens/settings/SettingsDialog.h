#pragma once

#include <QWidget>

#include <functional>

#include "models/SDKConfig.h"
#include "providers/ApplicationSettings.h"
#include "runtime/Epoch.h"

class QComboBox;
class QLabel;

namespace drevik::providers {
class AppContext;
}
namespace drevik::components {
class DVButton;
class DVCheckbox;
class DVInput;
class ModalOverlay;
}  // namespace drevik::components

namespace drevik::screens {

class RefreshMenu;

// The body of the application settings: start at login, the service's debug log and log
// timestamps, the refresh period, the connection port, the DNS server and the version. Every
// value is read from the service when it opens, and every control stays disabled until that
// read has come back, so nothing built from defaults is ever sent; a failed read shows its error
// with "Retry". A change counts once the service has stored it (the debug log and the port wait
// for the restart confirmation); a refusal puts the control back and says why.
class SettingsContent : public QWidget {
    Q_OBJECT
public:
    explicit SettingsContent(providers::AppContext& context, QWidget* parent = nullptr);

    // What closes the dialog around the content.
    void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }

    components::DVCheckbox* launchSwitch() const { return launch_; }
    components::DVCheckbox* debugSwitch() const { return debug_; }
    components::DVCheckbox* timestampSwitch() const { return timestamps_; }
    RefreshMenu* refreshMenu() const { return refresh_; }
    QComboBox* portMenu() const { return port_; }
    components::DVInput* dnsField() const { return dns_; }
    QLabel* versionLabel() const { return version_; }
    // The failed read's error, empty while none shows; and the button that reads again.
    QString loadErrorText() const;
    components::DVButton* retryButton() const { return retry_; }
    const models::SDKConfig& config() const { return config_; }
    // Whether the first reading of the service has arrived.
    bool isLoaded() const { return loaded_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<void> load();
    void redraw();
    // Enables the controls once the settings are read; shows the failed read's error.
    void showLoadState(const QString& error);
    QCoro::Task<void> applyTimestamps(bool enabled);
    QCoro::Task<void> applyDnsServer(QString text);
    void toggleDebug();
    void toggleTimestamps(bool enabled);
    void choosePort(int index);
    void leaveDns();

    providers::AppContext& context_;
    providers::ApplicationSettings settings_;
    std::function<void()> onClose_;
    components::DVCheckbox* launch_;
    components::DVCheckbox* debug_;
    components::DVCheckbox* timestamps_;
    RefreshMenu* refresh_;
    QComboBox* port_;
    components::DVInput* dns_;
    QLabel* version_;
    QWidget* loadError_;
    QLabel* loadErrorText_;
    components::DVButton* retry_;
    QString dnsStored_;
    models::SDKConfig config_{models::SDKLogLevel::None, std::nullopt, std::nullopt, false};
    bool launchAtStartup_ = false;
    bool timestampsOn_ = false;
    bool loaded_ = false;
    runtime::Epoch epoch_{this};
};

// The application settings in a dialog over the window that holds `view`.
components::ModalOverlay* showSettingsDialog(QWidget* view, providers::AppContext& context);

// "The Drevik service will need to be restarted": "Confirm" sets `config` and restarts the
// service (the dialog stays until the link drops and the application reconnects); "Cancel"
// closes it and sends nothing.
components::ModalOverlay* showRestartConfirmation(QWidget* view, providers::AppContext& context,
                                                  models::SDKConfig config);

// The warning that a private DNS address may leak; only its button closes it.
components::ModalOverlay* showPrivateDnsWarning(QWidget* view, providers::AppContext& context);

}  // namespace drevik::screens
