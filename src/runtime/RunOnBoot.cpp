/*
 * Switches the start at login on and off by writing or removing a per-user registry value on
 * Windows and an autostart file elsewhere. init() has to come first, since both the query and the
 * switch return false while the application name is empty. The state itself is not cached:
 * isEnabled() reads it from the system each time.
 */
#include "runtime/RunOnBoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include "config/DesktopIdentity.h"
#include "runtime/AutostartEntry.h"

namespace drevik::runtime {
namespace {

#ifdef Q_OS_WIN
QSettings runKey() {
    return QSettings(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
        QSettings::NativeFormat);
}

// Registry value names treat slashes as key separators.
QString valueName(const QString& applicationName) {
    // Reading, writing and removing all go through this name, so they meet the same value: "a/b"
    // becomes "a-b".
    QString name = applicationName;
    return name.replace(QLatin1Char('/'), QLatin1Char('-'))
        .replace(QLatin1Char('\\'), QLatin1Char('-'));
}
#else
QString entryPath(const QString& applicationName) {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/autostart/") + AutostartEntry::fileName(applicationName);
}
#endif

}  // namespace

void RunOnBoot::init() {
    const QString installedEntry =
        QDir(QCoreApplication::applicationDirPath())
            .filePath(QStringLiteral("../share/applications/") +
                      QString::fromLatin1(config::kDesktopId) + QStringLiteral(".desktop"));
    // canonicalFilePath removes the ".." and follows links, so /usr/bin/../share becomes
    // /usr/share. An empty path stands for no installed entry.
    init(QCoreApplication::applicationName(), QCoreApplication::applicationFilePath(),
         QFileInfo(installedEntry).isFile() ? QFileInfo(installedEntry).canonicalFilePath()
                                            : QString());
}

void RunOnBoot::init(const QString& applicationName, const QString& executablePath,
                     const QString& installedEntryPath) {
    applicationName_ = applicationName;
    executablePath_ = executablePath;
    installedEntryPath_ = installedEntryPath;
}

bool RunOnBoot::isEnabled() const {
    if (applicationName_.isEmpty()) {
        return false;
    }
#ifdef Q_OS_WIN
    return runKey().contains(valueName(applicationName_));
#else
    QFile entry(entryPath(applicationName_));
    if (!entry.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The file's presence is not enough here; its content decides whether the entry counts as on.
    return AutostartEntry::isActive(QString::fromUtf8(entry.readAll()));
#endif
}

bool RunOnBoot::setEnabled(bool enabled) {
    if (applicationName_.isEmpty() || executablePath_.isEmpty()) {
        return false;
    }
#ifdef Q_OS_WIN
    QSettings key = runKey();
    if (enabled) {
        // The quotes keep a path with spaces, such as one under C:\Program Files, together as one
        // program name.
        key.setValue(
            valueName(applicationName_),
            QLatin1Char('"') + QDir::toNativeSeparators(executablePath_) + QLatin1Char('"'));
    } else {
        key.remove(valueName(applicationName_));
    }
    // status() reports a failed write only once sync() has carried it out.
    key.sync();
    return key.status() == QSettings::NoError;
#else
    const QString path = entryPath(applicationName_);
    if (!enabled) {
        // An entry that is already missing counts as switched off.
        return !QFile::exists(path) || QFile::remove(path);
    }
    // QSaveFile does not create missing folders, and autostart may not exist yet.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    QSaveFile entry(path);
    if (!entry.open(QIODevice::WriteOnly)) {
        return false;
    }
    std::optional<QString> installedExec;
    if (QFile installed(installedEntryPath_);
        !installedEntryPath_.isEmpty() && installed.open(QIODevice::ReadOnly)) {
        installedExec = AutostartEntry::execValue(QString::fromUtf8(installed.readAll()));
    }
    // Without a readable installed entry that yields a command, the entry is composed from the
    // executable. The old file stays untouched until commit(), which also returns false if this
    // write failed.
    entry.write((installedExec ? AutostartEntry::composeWithExec(applicationName_, *installedExec)
                               : AutostartEntry::compose(applicationName_, executablePath_))
                    .toUtf8());
    return entry.commit();
#endif
}

}  // namespace drevik::runtime
