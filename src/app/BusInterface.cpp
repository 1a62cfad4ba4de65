/*
 * Offers the window's state and two commands on the session bus by translating between D-Bus and
 * the control channel. Properties are computed from a fresh snapshot on each read, while the last
 * announced values are kept apart, only to decide what a change signal must carry. Commands go
 * through the channel's answer coroutine, and its exit code decides between a plain reply and an
 * error reply.
 */
#include "app/BusInterface.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "app/ControlChannel.h"
#include "runtime/Detached.h"
#include "runtime/log/Logger.h"

namespace drevik::app {

BusInterface::BusInterface(ControlChannel& control, QObject* parent)
    : QObject(parent), control_(control) {
    // Takes the baseline before listening for changes. Without it the first stateChanged would
    // announce the access state even if it had not moved.
    lastState_ = accessState();
    lastAddress_ = publicAddress();
    lastRoutes_ = activeRoutes();
    connect(&control_, &ControlChannel::stateChanged, this, &BusInterface::announceChanges);
}

bool BusInterface::publish() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        log::logger().info("No session bus: the bus interface is not offered");
        return false;
    }
    // The object goes up before the name is claimed, so a caller that sees the name appear finds
    // the object already there.
    if (!bus.registerObject(
            QString::fromLatin1(kPath), this,
            QDBusConnection::ExportScriptableSlots | QDBusConnection::ExportAllProperties) ||
        !bus.registerService(QString::fromLatin1(kService))) {
        log::logger().warning("The bus interface is not offered: " +
                              bus.lastError().message().toStdString());
        return false;
    }
    return true;
}

QString BusInterface::accessState() const {
    // No access route at all reads the same as an inactive one.
    const std::optional<models::DrevikRoute> access = control_.snapshot().accessRoute();
    const auto name = toString(access ? access->status : models::UserRouteStatus::ROUTE_INACTIVE);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

QString BusInterface::publicAddress() const {
    return QString::fromStdString(control_.snapshot().publicAddress().value_or(std::string()));
}

int BusInterface::activeRoutes() const {
    return control_.snapshot().activeRoutes();
}

void BusInterface::Connect() {
    run(QStringLiteral("connect"));
}

void BusInterface::Disconnect() {
    run(QStringLiteral("disconnect"));
}

void BusInterface::run(const QString& command) {
    // The answer waits for the outcome: a panel learns of a refusal from the reply.
    setDelayedReply(true);
    // The lambda captures nothing: its arguments are copied into the coroutine's frame and survive
    // the wait, whereas captures would die with the temporary lambda. The connection and message
    // are fetched here because QDBusContext offers them only during the call. The control channel
    // is passed by reference and must outlive the task.
    runtime::runDetached(
        [](ControlChannel& control, QString wanted, QDBusConnection bus,
           QDBusMessage call) -> QCoro::Task<void> {
            ctl::CtlRequest request;
            request.command = wanted;
            const ctl::CtlAnswer answer = co_await control.answer(request);
            bus.send(answer.exitCode == 0
                         ? call.createReply()
                         : call.createErrorReply(QStringLiteral("net.drevik.orlu.Error.Refused"),
                                                 answer.standardError.trimmed()));
        }(control_, command, connection(), message()),
        "bus command");
}

void BusInterface::announceChanges() {
    QVariantMap changed;
    if (const QString state = accessState(); state != lastState_) {
        lastState_ = state;
        changed.insert(QStringLiteral("AccessState"), state);
    }
    if (const QString address = publicAddress(); address != lastAddress_) {
        lastAddress_ = address;
        changed.insert(QStringLiteral("PublicAddress"), address);
    }
    if (const int routes = activeRoutes(); routes != lastRoutes_) {
        lastRoutes_ = routes;
        changed.insert(QStringLiteral("ActiveRoutes"), routes);
    }
    // stateChanged also fires for changes outside these three properties, and then nothing is
    // sent. If only the route count goes from 0 to 1, the map holds just ActiveRoutes = 1.
    if (changed.isEmpty()) {
        return;
    }
    QDBusMessage signal = QDBusMessage::createSignal(
        QString::fromLatin1(kPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    // The signal's arguments are the interface name, which here equals the service name, the
    // changed values, and an empty list of invalidated properties.
    signal << QString::fromLatin1(kService) << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

}  // namespace drevik::app
