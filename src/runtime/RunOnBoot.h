#pragma once

#include <QString>

namespace drevik::runtime {

// Whether the client starts when the user logs in. Windows: a value named after the application
// under HKCU Software\Microsoft\Windows\CurrentVersion\Run holding the executable's path.
// Elsewhere: an XDG autostart entry, $XDG_CONFIG_HOME/autostart/<application>.desktop.
class RunOnBoot {
public:
    // Records the running application's name and executable; switches nothing on.
    void init();
    void init(const QString& applicationName, const QString& executablePath);

    // The state on disk (or in the registry) now, whoever changed it last.
    bool isEnabled() const;
    // False when the change could not be made (or before init).
    bool setEnabled(bool enabled);

private:
    QString applicationName_;
    QString executablePath_;
};

}  // namespace drevik::runtime
