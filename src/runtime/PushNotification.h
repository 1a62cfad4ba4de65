#pragma once

#include <QString>

namespace drevik::runtime {

// Desktop notifications titled "Drevik ORLU". Linux and other desktops:
// org.freedesktop.Notifications on the session bus, naming the installed desktop entry
// (config::kDesktopId); Windows: a message from the system tray.
// Sending never reports, logs or waits: without a bus or a notification server the text is simply
// not shown.
class PushNotification {
public:
    // The icon is a theme icon name or an image file path (a Qt resource path works on Windows
    // only, as a notification server cannot read the program's resources; see AppIconFile).
    // Empty: the application's window icon on Windows, none elsewhere.
    explicit PushNotification(QString icon = {});

    void send(const QString& text) const;

    static constexpr const char* kApplicationName = "Drevik";

private:
    QString icon_;
};

}  // namespace drevik::runtime
