/*
 * Chooses the directory of the client's log, copies logger lines into it while a ClientLogFile
 * lives, and reads the recent part back.
 */
#include "exchange/ClientLogFile.h"

#include <QDir>
#include <QStandardPaths>

#include "runtime/log/Logger.h"

namespace drevik::exchange {

QString clientLogDirectory() {
#ifdef Q_OS_WIN
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#else
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    // The base directory specification: a relative path is invalid and is ignored.
    if (base.isEmpty() || QDir::isRelativePath(base)) {
        base = QDir::homePath() + QStringLiteral("/.local/state");
    }
#endif
    return QDir(base).filePath(QStringLiteral("drevik-orlu"));
}

ClientLogFile::ClientLogFile(const QString& directory)
    : file_(std::make_unique<log::LogFile>(directory.toStdString())) {
    // The hook holds a bare pointer to the heap object, which `file_` owns.
    log::LogFile* file = file_.get();
    log::logger().output().setCopy([file](std::string_view line) { file->append(line); });
}

ClientLogFile::~ClientLogFile() {
    // Runs before `file_` is destroyed, so the logger lets go of the pointer first.
    log::logger().output().setCopy({});
}

QString readClientLog(const QString& directory, std::size_t maxBytes) {
    return QString::fromStdString(log::LogFile::readRecent(directory.toStdString(), maxBytes));
}

}  // namespace drevik::exchange
