#pragma once

#include <QString>

namespace drevik::runtime {

// Where the client's file dialogs open: the folder the user picked a file in last, in any of
// them, while it still exists; else the documents folder; else the home folder. Never the
// program's working directory, which for a client started from the desktop is nobody's choice.
class FileDialogFolder {
public:
    static QString start();
    // `fileName` in the start folder, for a save dialog's suggestion.
    static QString suggestion(const QString& fileName);
    // Keeps the folder of a picked file for the next dialog; an empty path (the dialog was
    // cancelled) keeps nothing.
    static void remember(const QString& pickedPath);
};

}  // namespace drevik::runtime
