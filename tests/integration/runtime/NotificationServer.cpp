/*
 * Answers the desktop notification interface on the session bus and keeps what senders pass to it.
 * Once start() has claimed the object path and the service name, the bus delivers calls to the
 * slots, and Notify appends to the list that received() exposes. stop() gives both up again and
 * may be called more than once.
 */
#include "NotificationServer.h"

#include <QDBusConnectionInterface>

namespace drevik::test {
namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kConnectionName = QStringLiteral("drevik-test-notification-server");
}  // namespace

NotificationServer::NotificationServer()
    : connection_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnectionName)) {}

// The name and object are released while the connection is still open, and only then is the named
// connection dropped.
NotificationServer::~NotificationServer() {
    stop();
    QDBusConnection::disconnectFromBus(kConnectionName);
}

bool NotificationServer::start() {
    // The object is registered before the name, so whoever sees the name finds the object behind
    // it.
    return connection_.isConnected() &&
           connection_.registerObject(kPath, this, QDBusConnection::ExportAllSlots) &&
           connection_.registerService(kService);
}

void NotificationServer::stop() {
    if (connection_.isConnected()) {
        connection_.unregisterService(kService);
        connection_.unregisterObject(kPath);
    }
}

uint NotificationServer::Notify(const QString& appName, uint replacesId, const QString& appIcon,
                                const QString& summary, const QString& body,
                                const QStringList& actions, const QVariantMap& hints,
                                int expireTimeout) {
    received_.push_back(
        {appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
    // Ids count up from 1, because 0 in replacesId means that nothing is replaced.
    return nextId_++;
}

QStringList NotificationServer::GetCapabilities() {
    return capabilities_;
}

void NotificationServer::CloseNotification(uint) {}

QString NotificationServer::GetServerInformation(QString& vendor, QString& version,
                                                 QString& specVersion) {
    vendor = QStringLiteral("Drevik tests");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("recording-server");
}

}  // namespace drevik::test
