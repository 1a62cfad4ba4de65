#pragma once

#include <QString>

#include <optional>

namespace drevik::runtime {

// The XDG autostart desktop entry that starts the client at login, and the reading of an entry
// found on disk.
class AutostartEntry {
public:
    // A complete desktop entry whose Exec runs the executable, quoted and escaped so that any path
    // (spaces, quotes, dollar signs, backslashes, percent signs) reaches the program unchanged.
    static QString compose(const QString& applicationName, const QString& executablePath);
    // The same with the Exec value of another entry as it stands in that entry's file, so that
    // the start at login runs exactly what the installed entry runs.
    static QString composeWithExec(const QString& applicationName, const QString& execValue);

    // The Exec value of an entry's main group as written in the file; none when it has none.
    static std::optional<QString> execValue(const QString& entryText);

    // Whether an entry's text asks for a start at login: desktops switch an entry off with
    // Hidden=true or X-GNOME-Autostart-enabled=false instead of deleting it.
    static bool isActive(const QString& entryText);

    // The entry's file name for an application name: characters that cannot appear in a desktop
    // file identifier become "-".
    static QString fileName(const QString& applicationName);
};

}  // namespace drevik::runtime
