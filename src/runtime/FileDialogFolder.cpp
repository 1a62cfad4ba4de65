/*
 * Picks the folder a file dialog opens in and carries it between dialogs through
 * DrevikPreferences: remember() stores it, and start() reads it back and checks it against the
 * disk on each call.
 */
#include "runtime/FileDialogFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "runtime/DrevikPreferences.h"

namespace drevik::runtime {

QString FileDialogFolder::start() {
    const QString last = DrevikPreferences::lastFileFolder();
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        return last;
    }
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() || !QFileInfo(documents).isDir() ? QDir::homePath() : documents;
}

QString FileDialogFolder::suggestion(const QString& fileName) {
    return QDir(start()).filePath(fileName);
}

void FileDialogFolder::remember(const QString& pickedPath) {
    if (!pickedPath.isEmpty()) {
        // Only the folder is kept: for /tmp/a.log that is /tmp.
        DrevikPreferences::setLastFileFolder(QFileInfo(pickedPath).absolutePath());
    }
}

}  // namespace drevik::runtime
