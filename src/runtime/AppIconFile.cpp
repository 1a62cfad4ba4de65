/*
 * Tries two places for the icon in order, the installed theme file before the one beside the
 * executable, and returns the first that is a regular file.
 */
#include "runtime/AppIconFile.h"

#include <QDir>
#include <QFileInfo>

#include "config/DesktopIdentity.h"

namespace drevik::runtime {

QString appIconFile(const QString& executableDirectory) {
    const QDir directory(executableDirectory);
    const QString file = QString::fromLatin1(config::kDesktopId) + QStringLiteral(".png");
    for (const QString& candidate :
         {directory.filePath(QStringLiteral("../share/icons/hicolor/256x256/apps/") + file),
          directory.filePath(file)}) {
        if (QFileInfo(candidate).isFile()) {
            // Resolves the ".." and any symbolic links into an absolute path.
            return QFileInfo(candidate).canonicalFilePath();
        }
    }
    return {};
}

}  // namespace drevik::runtime
