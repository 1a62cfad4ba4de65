#pragma once

#include <QString>

namespace drevik::runtime {

// Whether the client starts when the user logs in. Windows: a value named after the application
// under HKCU Software\Microsoft\Windows\CurrentVersion\Run holding the executable's path.
// Elsewhere: an XDG autostart entry, $XDG_CONFIG_HOME/autostart/<application>.desktop.
class RunOnBoot {
public:
    // Records the running application's name and executable, and the desktop entry installed
    // with it (<prefix>/share/applications/<desktop id>.desktop beside <prefix>/bin); switches
    // nothing on.
    void init();
    // With an installed entry, the start at login runs that entry's command; without one (a
    // build run from its tree), the executable.
    void init(const QString& applicationName, const QString& executablePath,
              const QString& installedEntryPath = {});

    // The state on disk (or in the registry) now, whoever changed it last.
    bool isEnabled() const;
    // False when the change could not be made (or before init).
    bool setEnabled(bool enabled);

private:
    QString applicationName_;
    QString executablePath_;
    QString installedEntryPath_;
};

}  // namespace drevik::runtime
