#pragma once

#include <QString>

namespace drevik::runtime {

// The XDG autostart desktop entry that starts the client at login, and the reading of an entry
// found on disk.
class AutostartEntry {
public:
    // A complete desktop entry whose Exec runs the executable, quoted and escaped so that any path
    // (spaces, quotes, dollar signs, backslashes, percent signs) reaches the program unchanged.
    static QString compose(const QString& applicationName, const QString& executablePath);

    // Whether an entry's text asks for a start at login: desktops switch an entry off with
    // Hidden=true or X-GNOME-Autostart-enabled=false instead of deleting it.
    static bool isActive(const QString& entryText);

    // The entry's file name for an application name: characters that cannot appear in a desktop
    // file identifier become "-".
    static QString fileName(const QString& applicationName);
};

}  // namespace drevik::runtime
