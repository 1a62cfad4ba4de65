#include "runtime/PushNotification.h"

#include <chrono>
#include <utility>

#include "config/BuildConfig.h"
#include "config/DesktopIdentity.h"

#ifdef Q_OS_WIN
#include <QApplication>
#include <QIcon>
#include <QSystemTrayIcon>
#include <QTimer>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#endif

namespace drevik::runtime {

PushNotification::PushNotification(QString icon) : icon_(std::move(icon)) {}

#ifdef Q_OS_WIN

void PushNotification::send(const QString& text) const {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        return;
    }
    const QIcon icon = icon_.isEmpty() ? QApplication::windowIcon() : QIcon(icon_);
    // A tray icon exists only while its message is on screen; nothing is kept between sends.
    auto* tray = new QSystemTrayIcon(icon);
    tray->setToolTip(QString::fromLatin1(config::kApplicationTitle));
    tray->show();
    tray->showMessage(QString::fromLatin1(config::kApplicationTitle), text, icon);
    QObject::connect(tray, &QSystemTrayIcon::messageClicked, tray, &QObject::deleteLater);
    QTimer::singleShot(std::chrono::seconds(15), tray, &QObject::deleteLater);
}

#else

void PushNotification::send(const QString& text) const {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    // The server reads icons by theme name or file URI; it cannot see the program's resources.
    const bool resource = icon_.startsWith(QLatin1Char(':'));
    QString appIcon = resource ? QString() : icon_;
    if (!resource && QDir::isAbsolutePath(icon_)) {
        appIcon = QUrl::fromLocalFile(icon_).toString(QUrl::FullyEncoded);
    }
    QDBusMessage notify = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    notify << QString::fromLatin1(kApplicationName) << quint32(0) << appIcon
           << QString::fromLatin1(config::kApplicationTitle) << text << QStringList()
           << QVariantMap{{QStringLiteral("desktop-entry"),
                           QString::fromLatin1(config::kDesktopId)}}
           << qint32(-1);
    // The pending reply is dropped: an error answer (no server) goes nowhere and nobody waits.
    bus.asyncCall(notify);
}

#endif

}  // namespace drevik::runtime
