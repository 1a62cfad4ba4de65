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
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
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
    auto call = [](const char* method) {
        return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.Notifications"),
                                              QStringLiteral("/org/freedesktop/Notifications"),
                                              QStringLiteral("org.freedesktop.Notifications"),
                                              QString::fromLatin1(method));
    };
    // A server that announces "body-markup" reads the body as markup, the others as text: the
    // body is escaped for the former only, so that a name such as "<b>x</b>" reads as written on
    // both. An error answer (no server) ends the send without a word.
    auto* capabilities = new QDBusPendingCallWatcher(bus.asyncCall(call("GetCapabilities")));
    QObject::connect(capabilities, &QDBusPendingCallWatcher::finished, capabilities,
                     [call, appIcon, text](QDBusPendingCallWatcher* answered) {
                         answered->deleteLater();
                         const QDBusPendingReply<QStringList> reply = *answered;
                         if (reply.isError()) {
                             return;
                         }
                         const bool markup = reply.value().contains(QStringLiteral("body-markup"));
                         QDBusMessage notify = call("Notify");
                         notify << QString::fromLatin1(kApplicationName) << quint32(0) << appIcon
                                << QString::fromLatin1(config::kApplicationTitle)
                                << (markup ? text.toHtmlEscaped() : text) << QStringList()
                                << QVariantMap{{QStringLiteral("desktop-entry"),
                                                QString::fromLatin1(config::kDesktopId)}}
                                << qint32(-1);
                         // The pending reply is dropped: nobody waits for the notification's id.
                         QDBusConnection::sessionBus().asyncCall(notify);
                     });
}

#endif

}  // namespace drevik::runtime
